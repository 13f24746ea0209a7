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

TQProcessLauncher::TQProcessLauncher() = default;

TQProcessLauncher::~TQProcessLauncher() {
    // A process still running is ended as the launcher goes; its end is nobody's news any more.
    for (QProcess* process : running_.findChildren<QProcess*>(Qt::FindDirectChildrenOnly)) {
        process->disconnect();
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished();
        }
    }
}

void TQProcessLauncher::Run(const QString& program, const QStringList& arguments,
                            const QString& workingDirectory, std::function<void(TRunEnd)> done) {
    auto* process = new QProcess(&running_);
    process->setProgram(program);
    process->setArguments(arguments);
    process->setWorkingDirectory(workingDirectory);
    // Nobody reads what it writes: a pipe left full would stop it (an opener that runs the
    // browser in the foreground passes its output on).
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    // The end is told once, from the event loop (a start that fails may be found inside start()).
    const auto end = [process, done = std::move(done)](TRunEnd how) {
        process->disconnect();
        QMetaObject::invokeMethod(
            process,
            [process, done, how] {
                process->deleteLater();
                if (done)
                    done(how);
            },
            Qt::QueuedConnection);
    };
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [end](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart)
                             end(TRunEnd::NotStarted);
                     });
    QObject::connect(
        process, &QProcess::finished, process, [end](int code, QProcess::ExitStatus status) {
            end(status == QProcess::NormalExit && code == 0 ? TRunEnd::Succeeded : TRunEnd::Failed);
        });
    process->start();
}

bool StartNewInstance(TProcessLauncher& launcher, QString* error) {
    return launcher.StartDetached(QCoreApplication::applicationFilePath(), {NoSplashArgument},
                                  QDir::currentPath(), error);
}

} // namespace ulv
