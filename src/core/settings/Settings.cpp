/*
 * Keeps the program's settings in memory and moves them to and from one INI file. Loading touches
 * the values only once the file has been read, and saving builds a new TIniFile from them instead
 * of editing the old one. The setters change memory first and then use the same guarded save, so a
 * change made while the guard is closed reaches the disk only with a later save. The encoding met
 * on loading is kept for saving, and two callbacks announce a changed recent list and a coming
 * write.
 */
#include "settings/Settings.h"

#include "i18n/Strings.h"
#include "platform/ProgramFolder.h"
#include "ports/Prompts.h"
#include "settings/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ulv {

namespace {

const QString MainSection = u"Main"_s;
const QString RecentSection = u"RecentFiles"_s;
const QString MapTabSection = u"MapTab"_s;

const QString UlvDirKey = u"UlvDir"_s;
const QString LanguageKey = u"Language"_s;
// The position in this array is the index into recentFiles_, so the order decides which key holds
// the most recent file.
const std::array<QString, RecentFileCount> RecentKeys = {u"One"_s, u"Two"_s, u"Three"_s, u"Four"_s};
const QString LeftPanelWidthKey = u"LeftPanelWidth"_s;
const QString ScrollSpeedKey = u"ScrollSpeed"_s;
const QString AutoScrollKey = u"AutoScroll"_s;
const QString AutoCenterKey = u"AutoCenter"_s;

const QString DefaultLanguage = u"en"_s;
// A recent entry the file lacks reads as one blank.
const QString DefaultRecentFile = u" "_s;

} // namespace

// The language is set here so that LanguageCode() is usable before a load; the game directory and
// the recent files start empty.
TSettings::TSettings(QString fileName, TPrompts* prompts)
    : fileName_(std::move(fileName)), prompts_(prompts), languageCode_(DefaultLanguage) {}

bool TSettings::FileExists() const {
    return QFileInfo(fileName_).isFile();
}

QString TSettings::ReadLanguageCode(const QString& fileName) {
    if (!QFileInfo(fileName).isFile())
        return DefaultLanguage;
    const std::optional<TIniFile> ini = TIniFile::ReadFile(fileName);
    // An unreadable file falls back to the default without a message, as this static method has no
    // prompts. A Language key that is present but empty gives the empty text, not "en".
    if (!ini)
        return DefaultLanguage;
    return ini->ReadString(MainSection, LanguageKey, DefaultLanguage);
}

QString TSettings::GetRecentFile(int index) const {
    if (index < 0 || index >= RecentFileCount)
        return {};
    return recentFiles_[std::size_t(index)];
}

bool TSettings::LoadConfig(bool noSave) {
    const std::optional<TIniFile> ini =
        FileExists() ? TIniFile::ReadFile(fileName_) : std::optional<TIniFile>();
    // A missing file and a failed read both arrive here as an empty optional. No member has been
    // assigned yet, so the earlier values stay whole.
    if (!ini) {
        if (prompts_)
            prompts_->MessageDlg(Rs(TRs::umain_rsconfignotfound), TMsgDlgType::Error, mbOK);
        return false;
    }

    encoding_ = ini->Encoding();
    ulvDir_ = ini->ReadString(MainSection, UlvDirKey, DefaultUlvDir());
    languageCode_ = ini->ReadString(MainSection, LanguageKey, DefaultLanguage);
    for (int i = 0; i < RecentFileCount; ++i)
        recentFiles_[std::size_t(i)] =
            ini->ReadString(RecentSection, RecentKeys[std::size_t(i)], DefaultRecentFile);
    const TMapTabOptions defaults;
    // A width of 50 becomes 100 and one of 2000 becomes 800, while a missing or non-numeric one
    // gives the default of 200.
    mapTab_.LeftPanelWidth =
        std::clamp(ini->ReadInteger(MapTabSection, LeftPanelWidthKey, defaults.LeftPanelWidth),
                   LeftPanelWidthMin, LeftPanelWidthMax);
    // Only the lower end is limited: 0 or a negative speed becomes 1.
    mapTab_.ScrollSpeed = std::max(
        ini->ReadInteger(MapTabSection, ScrollSpeedKey, defaults.ScrollSpeed), ScrollSpeedMin);
    mapTab_.AutoScroll = ini->ReadBool(MapTabSection, AutoScrollKey, defaults.AutoScroll);
    mapTab_.AutoCenter = ini->ReadBool(MapTabSection, AutoCenterKey, defaults.AutoCenter);

    if (OnRecentFilesChanged)
        OnRecentFilesChanged();
    if (!noSave)
        SaveConfig();
    return true;
}

bool TSettings::SaveConfig() {
    // A closed guard counts as success, so callers see no failure; the callback is not run and
    // writeCount_ does not move.
    if (!configMayBeSaved_)
        return true;
    // Runs before the values are collected below, so what the handler changes in them is still
    // part of this write. The handler must not call a setter that saves, as that would enter
    // SaveConfig again without end.
    if (OnSaveConfig)
        OnSaveConfig();

    // Starting from an empty TIniFile drops foreign keys and comments of the old file, and the
    // order of the calls below is the order in the file.
    TIniFile ini;
    ini.SetEncoding(encoding_);
    ini.WriteString(MainSection, UlvDirKey, ulvDir_);
    ini.WriteString(MainSection, LanguageKey, languageCode_);
    for (int i = 0; i < RecentFileCount; ++i)
        ini.WriteString(RecentSection, RecentKeys[std::size_t(i)], recentFiles_[std::size_t(i)]);
    ini.WriteInteger(MapTabSection, LeftPanelWidthKey, mapTab_.LeftPanelWidth);
    ini.WriteInteger(MapTabSection, ScrollSpeedKey, mapTab_.ScrollSpeed);
    ini.WriteBool(MapTabSection, AutoScrollKey, mapTab_.AutoScroll);
    ini.WriteBool(MapTabSection, AutoCenterKey, mapTab_.AutoCenter);

    ++writeCount_;
    // The user's configuration folder may not exist yet; if it cannot be made, the write
    // below fails and says why.
    QDir().mkpath(QFileInfo(fileName_).absolutePath());
    QString reason;
    if (!ini.WriteFile(fileName_, &reason)) {
        ReportWriteFailure(reason);
        return false;
    }
    return true;
}

void TSettings::ReportWriteFailure(const QString& reason) {
    if (writeFailureReported_)
        return;
    // Set before the box is shown, so a save that fails while MessageDlg is still running brings
    // up no second box.
    writeFailureReported_ = true;
    if (prompts_)
        prompts_->MessageDlg(Rs(TRs::umain_rsconfignotsaved) + QDir::toNativeSeparators(fileName_) +
                                 u"\n"_s + reason,
                             TMsgDlgType::Error, mbOK);
}

void TSettings::SetUlvDir(const QString& dir) {
    // The new value stays in memory even if the write fails.
    ulvDir_ = dir;
    SaveConfig();
}

void TSettings::SetLanguageCode(const QString& code) {
    languageCode_ = code;
    SaveConfig();
}

void TSettings::SetRecentFile(int index, const QString& name, bool noSave) {
    if (index < 0 || index >= RecentFileCount)
        return;
    recentFiles_[std::size_t(index)] = name;
    if (OnRecentFilesChanged)
        OnRecentFilesChanged();
    if (!noSave)
        SaveConfig();
}

void TSettings::SetMostRecentFile(const QString& name) {
    const std::array<QString, RecentFileCount> before = recentFiles_;
    bool matched = false;
    // With A, B, C, D and the name C, the hit at i = 2 rotates the first three places and gives C,
    // A, B, D. Places after i are not touched, so the scan can go on.
    for (int i = 0; i < RecentFileCount; ++i) {
        if (recentFiles_[std::size_t(i)] != name)
            continue;
        matched = true;
        // Move the hit to the top; the entries above it move down one place.
        std::rotate(recentFiles_.begin(), recentFiles_.begin() + i, recentFiles_.begin() + i + 1);
    }
    if (!matched) {
        // The rotation brings the last entry to the front, where it is overwritten: A, B, C, D
        // with the new name E becomes D, A, B, C and then E, A, B, C.
        std::rotate(recentFiles_.begin(), recentFiles_.end() - 1, recentFiles_.end());
        recentFiles_[0] = name;
    }
    // Opening the file that is already on top ends here, without a callback or a write.
    if (recentFiles_ == before)
        return;
    if (OnRecentFilesChanged)
        OnRecentFilesChanged();
    SaveConfig();
}

void TSettings::SetMapTab(const TMapTabOptions& options) {
    // The options are taken as given; the limits are applied in LoadConfig, so callers pass values
    // already in range.
    mapTab_ = options;
    SaveConfig();
}

} // namespace ulv
