#pragma once

// Fakes of the platform services: a process launcher that records what it was asked to start,
// and ends the programs it runs when the test says so.

#include "platform/ProcessLauncher.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace ulv {

class TRecordingLauncher : public TProcessLauncher {
  public:
    struct TStart {
        QString Program;
        QStringList Arguments;
        QString WorkingDirectory;
    };

    bool StartDetached(const QString& program, const QStringList& arguments,
                       const QString& workingDirectory, QString* error = nullptr) override {
        Starts.push_back({program, arguments, workingDirectory});
        if (!Succeed && error)
            *error = FailureReason;
        return Succeed;
    }

    // Recorded in Starts as well; the program runs until FinishRuns.
    void Run(const QString& program, const QStringList& arguments, const QString& workingDirectory,
             std::function<void(TRunEnd)> done) override {
        Starts.push_back({program, arguments, workingDirectory});
        Running.push_back(std::move(done));
    }
    // Ends every program that runs: not started when Succeed is false, else as RunEnd says.
    void FinishRuns() {
        for (std::function<void(TRunEnd)>& done : std::exchange(Running, {}))
            if (done)
                done(Succeed ? RunEnd : TRunEnd::NotStarted);
    }

    std::vector<TStart> Starts;
    // Set to false to make every start fail with FailureReason.
    bool Succeed = true;
    QString FailureReason = QStringLiteral("the program could not be started");
    // How the programs that Run started end, when they could be started.
    TRunEnd RunEnd = TRunEnd::Succeeded;
    // What to tell of the programs that still run.
    std::vector<std::function<void(TRunEnd)>> Running;
};

} // namespace ulv
