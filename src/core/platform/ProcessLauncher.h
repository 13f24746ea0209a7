#pragma once

// Starting other programs: the program's own executable for the restart after a language
// change, without waiting for it; the desktop's opener for the manual, whose end is told when it
// comes, without blocking the event loop meanwhile. The app uses TQProcessLauncher; tests inject
// a recording fake.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace ulv {

// How a program run with TProcessLauncher::Run ended.
enum class TRunEnd {
    Succeeded,  // it exited with the code 0
    NotStarted, // it could not be started
    Failed,     // it crashed or exited with another code
};

// The first argument that makes a new instance skip the splash pause.
extern const QString NoSplashArgument;

class TProcessLauncher {
  public:
    virtual ~TProcessLauncher();
    // Starts program with the arguments in the working directory (empty: the current one)
    // and does not wait for it. False when it could not be started; error then gets the reason.
    virtual bool StartDetached(const QString& program, const QStringList& arguments,
                               const QString& workingDirectory, QString* error = nullptr) = 0;
    // Starts program with the arguments in the working directory (empty: the current one) and
    // calls done with its end once it has ended, from the event loop, never inside this call.
    // Nothing waits for it meanwhile; its input is empty and its output goes nowhere. A program
    // still running when the launcher goes is ended, and done is not called.
    virtual void Run(const QString& program, const QStringList& arguments,
                     const QString& workingDirectory, std::function<void(TRunEnd)> done) = 0;
};

// Starts processes with QProcess.
class TQProcessLauncher final : public TProcessLauncher {
  public:
    TQProcessLauncher();
    ~TQProcessLauncher() override;
    TQProcessLauncher(const TQProcessLauncher&) = delete;
    TQProcessLauncher& operator=(const TQProcessLauncher&) = delete;

    bool StartDetached(const QString& program, const QStringList& arguments,
                       const QString& workingDirectory, QString* error = nullptr) override;
    void Run(const QString& program, const QStringList& arguments, const QString& workingDirectory,
             std::function<void(TRunEnd)> done) override;

  private:
    // The parent of the processes that run.
    QObject running_;
};

// Starts a new instance of the running program (its executable's full path) with the single
// argument NoSplashArgument, in the current working directory.
bool StartNewInstance(TProcessLauncher& launcher, QString* error = nullptr);

} // namespace ulv
