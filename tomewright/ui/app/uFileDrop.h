// Files dropped on any window of the program: a deck file opens (after the question about a
// modified deck), a list in another program's format (.o8d, .dek, .txt) is imported, any
// other file is refused with a message naming it. Installed on every top-level window.
#pragma once

#include <QObject>
#include <QString>

class QWidget;
class TUiContext;

class TFileDrop : public QObject {
    Q_OBJECT
  public:
    enum class TKind { None, Deck, Import, Other };
    // The kind of a dropped file, by its name's extension (letters in either case).
    static TKind KindOf(const QString &path);

    explicit TFileDrop(TUiContext &context, QObject *parent = nullptr);
    // Lets the window (and its children that take no drops of their own) take dropped files.
    void Watch(QWidget *window);

  signals:
    void OpenRequested(const QString &path);
    void ImportRequested(const QString &path);

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    // The one local file of a drag, or an empty text.
    static QString DroppedFile(const class QMimeData *mime);
    void Dropped(const QString &path);

    TUiContext &m_context;
};
