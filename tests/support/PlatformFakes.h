#pragma once

// Fakes of the platform services: a process launcher that records what it was asked to start.

#include "platform/ProcessLauncher.h"

#include <QString>
#include <QStringList>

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

    std::vector<TStart> Starts;
    // Set to false to make every start fail with FailureReason.
    bool Succeed = true;
    QString FailureReason = QStringLiteral("the program could not be started");
};

} // namespace ulv
