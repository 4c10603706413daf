// The player's guide, read from "Guide/guide.md" (English) or "Guide/guide.fr.md" (French) in
// the program folder, with their pictures in "Guide/guide/" and "Guide/guide.fr/", shown in a
// window of its own that stays open beside the others. F1 opens it at the section about the
// window that has the focus, in the interface language; when the language changes while it is
// open, it shows the other guide at the same section. Where the guide of a language is
// missing, the other one stands in for it.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QTextBrowser;
class QUrl;
class TUiContext;

class TGuideWindow : public QDialog {
    Q_OBJECT
  public:
    TGuideWindow(TUiContext &context, QWidget *parent = nullptr);

    // The guide's file of a language in a program folder.
    static QString GuideFile(const QString &programFolder, int language);
    // The guide to open for a language: its own, else the other language's; empty when
    // neither is installed.
    static QString InstalledGuide(const QString &programFolder, int language);
    // Whether a guide is installed in a program folder, in either language.
    static bool Installed(const QString &programFolder);
    // The heading of the guide's section about a window in a language (empty: the guide's
    // beginning).
    static QString SectionFor(const QWidget *window, int language);
    // Every heading F1 may open at, in a language.
    static QStringList Headings(int language);
    // The link target of a heading in the guide's contents ("Find cards": "find-cards").
    static QString Anchor(const QString &heading);

    // Reads the guide of the interface language (or the other one where it is missing) if it
    // is not the one read; false when no guide can be read.
    bool LoadGuide();
    // Reads a guide file written in a language if it is not read yet; false when it cannot
    // be read.
    bool Load(const QString &file, int language);
    // The language of the guide read.
    int GuideLanguage() const { return m_language; }
    // Scrolls to the section about a window and shows the window in front.
    void ShowSectionFor(const QWidget *window);
    // Scrolls to the section of that heading (the beginning when there is none) and shows the
    // window in front.
    void ShowSection(const QString &heading);
    // The heading at the top of the view.
    QString TopHeading() const;

    // The title in the interface language and, while the guide is shown, the guide of that
    // language at the section in view.
    void ApplyLanguage();

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    // Draws the pictures no wider than the text.
    void FitPictures();
    // Scrolls so that the heading's section starts at the top (the beginning when there is
    // no such heading).
    void ScrollTo(const QString &heading);
    // The contents' links lead to their sections; other links open outside.
    void FollowLink(const QUrl &url);
    // The headings of the guide read, in order.
    QStringList DocumentHeadings() const;

    TUiContext &m_context;
    QTextBrowser *m_text;
    QString m_file;
    int m_language = -1;
};
