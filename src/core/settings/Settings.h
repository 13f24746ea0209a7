#pragma once

// The program's settings and the settings file "ulvedit.ini".
//
// The file holds exactly ten keys, always written whole and in this order:
//   [Main]        UlvDir (game directory, default DefaultUlvDir()), Language (default "en")
//   [RecentFiles] One, Two, Three, Four (most recent first; default one blank)
//   [MapTab]      LeftPanelWidth (200), ScrollSpeed (12), AutoScroll (0), AutoCenter (0)
// Read rules are those of TIniFile: a missing key, and for numbers an empty or non-numeric
// value, gives the default; an existing empty text is the empty text; a Boolean is true when
// its value begins with "1".
//
// The write guard: until the start-up has loaded the settings or finished the first-run
// dialog (SetConfigMayBeSaved(true)), SaveConfig writes nothing, so a half-loaded state never
// overwrites the file. Every setter that changes a stored value calls SaveConfig.
//
// The file is written back in the encoding it was read in (UTF-8, or Windows-1252 for a file
// that is not valid UTF-8; TIniFile).
//
// A failed write leaves the old file as it was (QSaveFile) and is reported through the prompts
// once per run (an error box with rsconfignotsaved, the file and the reason); later failures
// are silent. A missing file on LoadConfig is reported every time (rsconfignotfound).
//
// How the window uses it:
//   start sequence       ReadLanguageCode(file) before the catalog is loaded
//   start-up tick        LoadConfig(true) when FileExists(), else the first-run dialog; then
//                        SetConfigMayBeSaved(true) and SaveConfig()
//   option handlers      SetMapTab(values read from the controls)
//   language menu        SetLanguageCode(code), then the window's Retranslate
//   game directory       SetUlvDir(dir)
//   encoded open         SetMostRecentFile(full name)
//   close, Exit          SaveConfig()
//   before a restart     LoadConfig(false)
// OnRecentFilesChanged lets the window refresh the Load Recent items; OnSaveConfig runs on
// every SaveConfig that passes the write guard (the language menu ticks LanguageCode()).

#include "settings/IniFile.h"

#include <QString>

#include <array>
#include <functional>

namespace ulv {

class TPrompts;

// The Map page's four options.
struct TMapTabOptions {
    int LeftPanelWidth = 200;
    int ScrollSpeed = 12;
    bool AutoScroll = false;
    bool AutoCenter = false;

    friend bool operator==(const TMapTabOptions&, const TMapTabOptions&) = default;
};

// The ranges of the Map page's option controls; loaded values are kept inside them.
inline constexpr int LeftPanelWidthMin = 100;
inline constexpr int LeftPanelWidthMax = 800;
inline constexpr int ScrollSpeedMin = 1;

inline constexpr int RecentFileCount = 4;

class TSettings {
  public:
    // fileName: the settings file (TProgramLocations::SettingsFile). prompts may be null (no
    // messages are shown then).
    explicit TSettings(QString fileName, TPrompts* prompts = nullptr);

    const QString& FileName() const { return fileName_; }
    bool FileExists() const;
    void SetPrompts(TPrompts* prompts) { prompts_ = prompts; }

    // The language code of a settings file: "Main"/"Language", "en" when the file or the key
    // is missing. Used by the start sequence, before anything else is read.
    static QString ReadLanguageCode(const QString& fileName);

    // ---- Values ---------------------------------------------------------------------------
    const QString& UlvDir() const { return ulvDir_; }
    const QString& LanguageCode() const { return languageCode_; }
    // Entry 0 is the most recent. Empty until the settings are loaded. Index 0 to 3; any
    // other index gives the empty text.
    QString GetRecentFile(int index) const;
    const std::array<QString, RecentFileCount>& RecentFiles() const { return recentFiles_; }
    const TMapTabOptions& MapTab() const { return mapTab_; }

    // ---- Write guard ----------------------------------------------------------------------
    void SetConfigMayBeSaved(bool value) { configMayBeSaved_ = value; }

    // ---- Reading and writing the file -----------------------------------------------------
    // Reads the file into the values. A missing or unreadable file shows rsconfignotfound
    // (error box, OK) and changes nothing; the result is then false. With noSave false the
    // values read are written back (SaveConfig, subject to the write guard).
    bool LoadConfig(bool noSave);
    // Writes the ten keys whole, unless the write guard forbids it. Returns false when the
    // write failed (reported once per run); true when written or not due.
    bool SaveConfig();
    // How many times SaveConfig wrote the file (successful or not) since construction.
    int WriteCount() const { return writeCount_; }

    // ---- Setters (each writes the file through SaveConfig) --------------------------------
    void SetUlvDir(const QString& dir);
    // Stores the code; the caller refreshes the window's captions.
    void SetLanguageCode(const QString& code);
    // Sets one entry (index 0 to 3, others are ignored) and refreshes the recent list; writes
    // the file unless noSave.
    void SetRecentFile(int index, const QString& name, bool noSave);
    // Puts name at the top of the recent list. Names are compared exactly, letter case
    // included. Every entry equal to name moves to the top in turn (the scan goes on after a
    // hit), the entries before it moving down one place; without a match the name is added at
    // the top and the last entry is dropped. The list is refreshed and the file written once,
    // and not at all when nothing changed.
    void SetMostRecentFile(const QString& name);
    // Stores all four options at once (as the controls hold them) and writes the file.
    void SetMapTab(const TMapTabOptions& options);

    // ---- Notifications --------------------------------------------------------------------
    std::function<void()> OnRecentFilesChanged;
    std::function<void()> OnSaveConfig;

  private:
    void ReportWriteFailure(const QString& reason);

    QString fileName_;
    TPrompts* prompts_ = nullptr;

    QString ulvDir_;
    QString languageCode_;
    std::array<QString, RecentFileCount> recentFiles_;
    TMapTabOptions mapTab_;

    TIniFile::TEncoding encoding_ = TIniFile::TEncoding::Utf8;
    bool configMayBeSaved_ = false;
    bool writeFailureReported_ = false;
    int writeCount_ = 0;
};

} // namespace ulv
