// The rich-text view: styled runs of text, centred lines, inline pictures and clickable
// pictures ("jumps") over an optional stretched background picture. Windows fill it with
// the Append operations, then call Layout once. It offers exactly what the card text
// window, the deck check report and the about window need.
#pragma once

#include "uImageList.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QTextBrowser>

#include <string>
#include <string_view>
#include <vector>

// One entry of the style table.
struct TRichTextStyle {
    QString FontName = QStringLiteral("Arial");
    int Size = 8; // points
    QColor Color = Qt::black;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
};

class TRichTextView : public QTextBrowser {
    Q_OBJECT
  public:
    // What one appended item is (kept for Layout and for tests).
    struct TItem {
        enum TKind { TextItem, PictureItem, JumpPictureItem } Kind = TextItem;
        QString Text;
        int Style = 0;
        bool NewLine = false;
        bool Centred = false;
        QPixmap Image;
        QSize ImageSize;
        int Jump = -1;
    };

    explicit TRichTextView(QWidget *parent = nullptr);

    // The style table; a style number outside it draws with style 0 (or the default font).
    void SetStyles(std::vector<TRichTextStyle> styles);
    const std::vector<TRichTextStyle> &Styles() const { return m_styles; }
    // Left and right margins in pixels.
    void SetMargins(int left, int right);
    // A picture drawn stretched behind the text (a null image: the background colour).
    void SetBackgroundPicture(const QImage &picture);
    void SetBackgroundColor(const QColor &color);

    void Clear();
    // Texts are Windows-1252 bytes.
    void AppendRun(std::string_view text, int style);
    void AppendRunOnNewLine(std::string_view text, int style);
    void AppendCentredLine(std::string_view text, int style);
    // Splits at CR LF: the first piece continues the current line, the others start new
    // lines; a text ending with a line break adds no empty item at its end.
    void AppendLines(std::string_view text, int style);
    // The same, every piece starting a new line.
    void AppendLinesOnNewLine(std::string_view text, int style);
    void AppendPicture(int index, const TImageList &list, bool fromNewLine);
    // A picture that reports its jump number (0, 1, ... in the order added) when clicked.
    void AppendJumpPicture(int index, const TImageList &list, bool fromNewLine);
    // Literals are Windows-1252 text too.
    void AppendRun(const char *text, int style) { AppendRun(std::string_view(text), style); }
    void AppendRunOnNewLine(const char *text, int style) {
        AppendRunOnNewLine(std::string_view(text), style);
    }
    void AppendCentredLine(const char *text, int style) {
        AppendCentredLine(std::string_view(text), style);
    }
    void AppendRun(const std::string &text, int style) { AppendRun(std::string_view(text), style); }
    void AppendRunOnNewLine(const std::string &text, int style) {
        AppendRunOnNewLine(std::string_view(text), style);
    }
    void AppendCentredLine(const std::string &text, int style) {
        AppendCentredLine(std::string_view(text), style);
    }
    // QString forms of the text operations.
    void AppendRun(const QString &text, int style);
    void AppendRunOnNewLine(const QString &text, int style);
    void AppendCentredLine(const QString &text, int style);

    // Lays the items out for the current width.
    void Layout();

    int ScrollPos() const;
    void SetScrollPos(int pos);
    int ScrollMax() const;

    const std::vector<TItem> &Items() const { return m_items; }

  signals:
    void Jump(int jumpNumber);

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    void AddText(const QString &text, int style, bool newLine, bool centred);
    void AddPicture(int index, const TImageList &list, bool newLine, bool jump);
    void SplitLines(std::string_view text, int style, bool allNewLine);

    std::vector<TRichTextStyle> m_styles;
    std::vector<TItem> m_items;
    int m_jumps = 0;
    int m_left = 5;
    int m_right = 5;
    QImage m_background;
    QColor m_backgroundColor{0xE6, 0xE6, 0xE6};
};
