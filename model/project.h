// The participants of a project file. Every component that owns state kept in
// a project derives from IProject: constructing it registers it in a fixed
// table of participants, destroying it removes it. The project writer and
// reader call Save and Load once per file, which hand the open settings file
// and the project's data folder to every participant in table order.
#pragma once

#include <QSettings>
#include <QString>

class IProject {
public:
    static constexpr int kMaxParticipants = 8;

    // Takes the first free slot, searching from slot 0; with every slot taken
    // the participant is not registered (never saved or loaded): an error in
    // the log, and a failed assertion in debug builds.
    IProject();
    // A copy is a participant of its own.
    IProject(const IProject&);
    IProject& operator=(const IProject&) { return *this; }
    // Clears this participant's slot, if it has one.
    virtual ~IProject();

    // Writes the participant's keys into the open project file and its side
    // files into the data folder.
    virtual void SaveProject(QSettings& settings, QString const& dataFolder) const = 0;
    // Reads them back.
    virtual void LoadProject(QSettings& settings, QString const& dataFolder) = 0;

    // SaveProject / LoadProject on every registered participant, slot 0 to 7,
    // with s_bSaving / s_bLoading true while the pass runs. GUI thread only.
    static void Save(QSettings& settings, QString const& dataFolder);
    static void Load(QSettings& settings, QString const& dataFolder);

    // The pass of a whole project: every registered participant except the
    // exposure series in slot order, then `current` (the window's series, if
    // any) last, whether it holds a slot or not. Series of other owners (batch
    // rows) never take part. False when a participant reported a failure.
    static bool SaveWithCurrent(QSettings& settings, QString const& dataFolder, IProject* current);
    static bool LoadWithCurrent(QSettings& settings, QString const& dataFolder, IProject* current);

    // Called by a participant whose part could not be written or read whole.
    static void ReportFailure() { s_bFailed = true; }
    static bool s_bFailed;

    static IProject* s_ppPtr[kMaxParticipants];
    static bool s_bSaving;
    static bool s_bLoading;

private:
    void Register();
};
