#pragma once

#include <QString>

// The booth settings kept under `SoftWare\Zava`, with the defaults that hold when a value is
// missing. Read afresh where a value is used, so a change takes effect at once.
struct BoothSettings {
    QString title;          // Tittel
    QString address;        // Adderss
    QString tel;            // tel
    QString mobile;         // Mobile
    int entryMode = 1;      // TypePardar: 0 page with balances, 1 simple list
    int backup = 0;         // BackUp: 0 active, 1 inactive
    QString backupPath;     // BackUpPath; our backup folder when none was chosen
    bool network = false;   // NetWork
    int personSelection = 0; // PersonSelection: 0 fitting kind only, 1 everybody
    bool showCheck = false; // ShowCheck
    bool toman = false;     // $
    QString picturePath;    // PicturePath
    int pictureSeconds = 10; // Time

    bool autoBackupOn() const { return backup == 0; }

    static BoothSettings load();
    // Writes every value the settings window owns (not PicturePath and Time).
    void save() const;
    // The main window's own two values.
    void savePictureSettings() const;
};
