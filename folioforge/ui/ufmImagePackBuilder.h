// Folioforge's window: builds one of Tomewright's three image packs from a folder tree of
// card pictures and tests a built pack against the card list, reporting line by line in a
// log that stays live during the long loops.
#pragma once

#include "uImagePackBuilder.h"
#include "uUserPaths.h"

#include <QWidget>

#include <memory>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QToolButton;
class TCardDatabase;
class TEZTexturePanel;
class ICardLoadProgress;

class TfmImagePackBuilder : public QWidget, public IPackBuilderLog {
    Q_OBJECT
  public:
    explicit TfmImagePackBuilder(QWidget *parent = nullptr);
    ~TfmImagePackBuilder() override;

    // The progress window the card list load shows (none: no progress shown).
    void SetProgress(ICardLoadProgress *progress) { m_progress = progress; }
    // The folder of the program, where the card list is read and the packs are written
    // (in the user's data folder instead when the program folder is not writable).
    const std::string &ProgramFolder() const { return m_paths.ProgramFolder(); }
    void SetProgramFolder(const std::string &folder);
    // The same with the places of the written files already decided.
    void SetPaths(const TUserPaths &paths);
    // True when the window asked the program to end (no card list).
    bool EndRequested() const { return m_endRequested; }

    // --- Commands of the buttons
    void LoadCardList();
    void ChooseFolder();
    void PackChanged();
    void BuildPack();
    void TestPack();
    void BuildManifestFile();

    // --- The log (IPackBuilderLog)
    void Clear() override;
    void Add(const std::string &line) override;
    void AddTotal(const std::string &line) override;
    void Progress(int done, int total, int missing) override;
    void ShowPicture(const TRGBBitmap *picture) override;

    // Controls.
    QLineEdit *EDRootFolder() const { return m_rootFolder; }
    QComboBox *CBPack() const { return m_pack; }
    QPushButton *BBBuildPack() const { return m_build; }
    QPushButton *BBTestPack() const { return m_test; }
    QPushButton *BBBuildManifest() const { return m_manifest; }
    QPlainTextEdit *MOLog() const { return m_log; }
    // Above the log: the pictures handled so far, and the totals of the last command.
    QProgressBar *PBProgress() const { return m_progressBar; }
    QLabel *LATotals() const { return m_totals; }
    QLabel *IMTest() const { return m_image; }
    const TCardDatabase &Database() const { return *m_database; }

  signals:
    // Emitted once the card list is loaded after the first show.
    void Ready();

  protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void LayoutControls();
    // Runs a command with the command buttons disabled, so that a command cannot start
    // while another one is writing the same pack.
    void RunCommand(const std::function<void()> &command);

    std::unique_ptr<TCardDatabase> m_database;
    TUserPaths m_paths{"./"};
    ICardLoadProgress *m_progress = nullptr;
    bool m_shownOnce = false;
    bool m_endRequested = false;
    bool m_running = false;

    TEZTexturePanel *m_top;
    TEZTexturePanel *m_main;
    QLabel *m_folderLabel;
    QToolButton *m_chooseFolder;
    QLineEdit *m_rootFolder;
    QLabel *m_packLabel;
    QComboBox *m_pack;
    QPushButton *m_build;
    QPushButton *m_test;
    QPushButton *m_manifest;
    QProgressBar *m_progressBar;
    QLabel *m_totals;
    QPlainTextEdit *m_log;
    QScrollArea *m_imageArea;
    QLabel *m_image;
};
