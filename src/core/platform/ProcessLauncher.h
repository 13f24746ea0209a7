#pragma once

// Starting other programs without waiting for them: the program's own executable for the
// restart after a language change, the help viewer. The app uses TQProcessLauncher; tests
// inject a recording fake.

#include <QString>
#include <QStringList>

namespace ulv {

// The first argument that makes a new instance skip the splash pause.
extern const QString NoSplashArgument;

class TProcessLauncher {
  public:
    virtual ~TProcessLauncher();
    // Starts program with the arguments in the working directory (empty: the current one)
    // and does not wait for it. False when it could not be started; error then gets the reason.
    virtual bool StartDetached(const QString& program, const QStringList& arguments,
                               const QString& workingDirectory, QString* error = nullptr) = 0;
};

// Starts processes with QProcess.
class TQProcessLauncher final : public TProcessLauncher {
  public:
    bool StartDetached(const QString& program, const QStringList& arguments,
                       const QString& workingDirectory, QString* error = nullptr) override;
};

// Starts a new instance of the running program (its executable's full path) with the single
// argument NoSplashArgument, in the current working directory.
bool StartNewInstance(TProcessLauncher& launcher, QString* error = nullptr);

} // namespace ulv
