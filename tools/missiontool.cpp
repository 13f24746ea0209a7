// missiontool: loads a mission file and shows what the editor makes of it.
//
//   missiontool tree FILE [--plain]                   the tree dump of the loaded mission
//   missiontool script FILE [--plain]                 the script the writer generates from it
//   missiontool save IN OUT [--plain-in] [--plain-out] load IN, save it as OUT
//
// FILE and IN are read as encoded mission files unless --plain / --plain-in says they are plain
// text; OUT is written encoded unless --plain-out is given. The script goes to standard output
// as the bytes a plain mission file would hold.
//
// The lines the load did not take up are listed on standard error ("not read: line N: ...").
// Every error report (the messages the editor would show in its error box) goes to standard
// error and makes the exit code 1; the command still does what it can with the mission as far
// as it was read. Any other failure (wrong arguments, a failure outside the error report,
// standard output not writable) exits with 2.

#include "TreeDump.h"

#include "mission/Errors.h"
#include "mission/MissionData.h"
#include "script/Codec.h"
#include "script/Loader.h"
#include "script/Writer.h"
#include "vocabulary/DialogText.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <exception>

using namespace ulv;

namespace {

constexpr int ExitReported = 1;
constexpr int ExitFailure = 2;

// Writes every error report to standard error, separated by a blank line.
class TStderrErrorSink : public TErrorSink {
  public:
    void ShowError(const QString& message) override {
        ++Count;
        QByteArray bytes = message.toLocal8Bit();
        bytes.replace("\r\n", "\n");
        std::fprintf(stderr, "%s\n\n", bytes.constData());
        std::fflush(stderr);
    }
    int Count = 0;
};

int Usage() {
    std::fputs("usage: missiontool tree FILE [--plain]\n"
               "       missiontool script FILE [--plain]\n"
               "       missiontool save IN OUT [--plain-in] [--plain-out]\n",
               stderr);
    return ExitFailure;
}

bool WriteStdout(const QByteArray& bytes) {
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly)) {
        return false;
    }
    return out.write(bytes) == bytes.size() && out.flush();
}

int Run(const QStringList& args) {
    if (args.isEmpty()) {
        return Usage();
    }
    const QString command = args.first();
    QStringList files;
    QStringList options;
    for (const QString& arg : args.mid(1)) {
        (arg.startsWith(QStringLiteral("--")) ? options : files) << arg;
    }
    const auto allowed = [&](const QStringList& names) {
        for (const QString& option : options) {
            if (!names.contains(option)) {
                return false;
            }
        }
        return true;
    };

    bool plainIn = false;
    bool plainOut = false;
    if (command == QLatin1String("tree") || command == QLatin1String("script")) {
        if (files.size() != 1 || !allowed({QStringLiteral("--plain")})) {
            return Usage();
        }
        plainIn = options.contains(QStringLiteral("--plain"));
    } else if (command == QLatin1String("save")) {
        if (files.size() != 2 ||
            !allowed({QStringLiteral("--plain-in"), QStringLiteral("--plain-out")})) {
            return Usage();
        }
        plainIn = options.contains(QStringLiteral("--plain-in"));
        plainOut = options.contains(QStringLiteral("--plain-out"));
    } else {
        return Usage();
    }

    DialogText.LoadTexts();
    TStderrErrorSink errors;
    TMissionData mission;
    mission.ErrorSink = &errors;

    int result = 0;
    try {
        const TLoadResult load =
            LoadMission(mission, files.first(),
                        (plainIn ? TMissionFileKind::Plain : TMissionFileKind::Encoded));
        // The load's report of the lines it did not take up goes to standard error too.
        for (const TUnreadLine& line : load.Unread) {
            std::fprintf(stderr, "not read: line %d: %s (%s)\n", int(line.Line),
                         line.Text.toLocal8Bit().constData(),
                         UnreadLineReason(line).toLocal8Bit().constData());
        }
        if (mission.Tree().Count() == 0 && errors.Count > 0) {
            // Nothing was read (a missing file): there is nothing to show or save.
        } else if (command == QLatin1String("tree")) {
            if (!WriteStdout(DumpTree(mission.Tree()).toUtf8())) {
                result = ExitFailure;
            }
        } else if (command == QLatin1String("script")) {
            QString text;
            if (SaveMission(mission, QString(), TMissionFileKind::Text, &text) &&
                !WriteStdout(EncodeMissionText(text))) {
                result = ExitFailure;
            }
        } else {
            SaveMission(mission, files.at(1),
                        (!plainOut ? TMissionFileKind::Encoded : TMissionFileKind::Plain));
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "missiontool: %s\n", failure.what());
        result = ExitFailure;
    } catch (...) {
        std::fputs("missiontool: unknown failure\n", stderr);
        result = ExitFailure;
    }
    if (result == 0 && errors.Count > 0) {
        result = ExitReported;
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return Run(app.arguments().mid(1));
}
