#include "platform/ProcessLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace ulv {

const QString NoSplashArgument = u"--NoSplash"_s;

TProcessLauncher::~TProcessLauncher() = default;

bool TQProcessLauncher::StartDetached(const QString& program, const QStringList& arguments,
                                      const QString& workingDirectory, QString* error) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    if (process.startDetached())
        return true;
    if (error)
        *error = process.errorString();
    return false;
}

bool StartNewInstance(TProcessLauncher& launcher, QString* error) {
    return launcher.StartDetached(QCoreApplication::applicationFilePath(), {NoSplashArgument},
                                  QDir::currentPath(), error);
}

} // namespace ulv
