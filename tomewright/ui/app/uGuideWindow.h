// The player's guide, read from "Guide/guide.md" in the program folder (with its pictures in
// "Guide/guide/"), shown in a window of its own that stays open beside the others. F1 opens
// it at the section about the window that has the focus.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QTextBrowser;
class TUiContext;

class TGuideWindow : public QDialog {
    Q_OBJECT
  public:
    TGuideWindow(TUiContext &context, QWidget *parent = nullptr);

    // The guide's file in a program folder.
    static QString GuideFile(const QString &programFolder);
    // Whether the guide is installed in a program folder.
    static bool Installed(const QString &programFolder);
    // The heading of the guide's section about a window (empty: the guide's beginning).
    static QString SectionFor(const QWidget *window);
    // Every heading F1 may open at.
    static QStringList Headings();

    // Reads the guide if it is not read yet; false when it cannot be read.
    bool Load(const QString &file);
    // Scrolls to the section of that heading (the beginning when there is none) and shows the
    // window in front.
    void ShowSection(const QString &heading);
    // The heading at the top of the view.
    QString TopHeading() const;

    void ApplyLanguage();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    // Draws the pictures no wider than the text.
    void FitPictures();

    TUiContext &m_context;
    QTextBrowser *m_text;
    QString m_file;
};
