// The printout's layout: what each page shows and where, read back through a paint device
// that records every text and rule (in millimetres from the paper's corner); the header
// texts in both languages, the header picture, the ID columns, the marks, and the PDF.
#include "uUiTestSupport.h"

#include "../TestCards.h"

#include "uDeckClasses.h"
#include "uPrintReport.h"

#include <QBuffer>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QTextItem>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A paint device of one A4 page in millimetres that keeps the texts drawn on it, with
// their positions, and the lines and pictures.
class TRecordingEngine : public QPaintEngine {
  public:
    // Each recorded text keeps its string and the baseline point mapped through the painter's
    // latest transform. The device reports 210 x 297 both in units and in millimetres, so
    // positions come out in millimetres from the paper's corner.
    struct TText {
        QString Text;
        QPointF At; // baseline start, in millimetres
    };
    // Claims every paint-engine feature, so the painter sends each primitive to this engine
    // instead of emulating it with other calls.
    TRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // Only the transform is tracked. Pen, brush and font changes are ignored, and a state change
    // without DirtyTransform keeps the previous transform.
    void updateState(const QPaintEngineState &state) override {
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    // Texts are kept in drawing order and found later by exact string match, so each distinct
    // string the report draws shows up as its own entry.
    void drawTextItem(const QPointF &p, const QTextItem &item) override {
        Texts.push_back({item.text(), m_transform.map(p)});
    }
    // Each line is mapped on its own, so recorded rules are in millimetres like the texts.
    void drawLines(const QLineF *lines, int count) override {
        for (int i = 0; i < count; ++i)
            Lines.push_back(m_transform.map(lines[i]));
    }
    // The picture's content is dropped and only its mapped target rectangle is kept, so checks can
    // cover where and how large a picture was drawn, not what it shows.
    void drawImage(const QRectF &r, const QImage &, const QRectF &,
                   Qt::ImageConversionFlags) override {
        Images.push_back(m_transform.mapRect(r));
    }
    // Pixmaps go into the same list as images, so the picture check below counts both kinds
    // together.
    void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override {
        Images.push_back(m_transform.mapRect(r));
    }
    // Polygons and paths are accepted and dropped; the checks in this file never look at fills or
    // shapes.
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath &) override {}
    Type type() const override { return QPaintEngine::User; }

    // These lists are never cleared. A fresh device is made for each page so that one page's texts
    // never mix with another's.
    std::vector<TText> Texts;
    std::vector<QLineF> Lines;
    std::vector<QRectF> Images;

  private:
    QTransform m_transform;
};

// A device with no pixel storage. It exists only to hand the painter the recording engine and the
// A4 metrics.
class TRecordingDevice : public QPaintDevice {
  public:
    QPaintEngine *paintEngine() const override { return &m_engine; }
    TRecordingEngine &Engine() { return m_engine; }

  protected:
    // One device unit is one millimetre: the width and height are 210 and 297 in both units and
    // millimetres. Metrics not listed return 0.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
        case PdmWidthMM:
            return 210;
        case PdmHeight:
        case PdmHeightMM:
            return 297;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }

  private:
    // This is mutable because paintEngine() is const but must return a non-const pointer to the
    // engine.
    mutable TRecordingEngine m_engine;
};

class PrintReportTest : public ::testing::Test {
  protected:
    // Writes an installation with 60 support cards, c0 to c59, numbered 1 to 60 and titled "Card
    // N". It adds one story card, s1, numbered 90, and an empty collection file.
    PrintReportTest()
        : m_run([](TTestInstallation &install) {
              std::vector<std::string> lines;
              for (int i = 0; i < 60; ++i)
                  lines.push_back(testcards::CardListLine("c" + std::to_string(i), i + 1,
                                                          "Card " + std::to_string(i), "Hastur",
                                                          "Support"));
              lines.push_back(testcards::CardListLine("s1", 90, "Story One", "", "Story"));
              WriteCardListFile(install.Folder + "CardList.dat", lines);
              WriteFileAtomic(install.Folder + "Collection.txt", "");
          }) {}

    TdmConfiguration &Config() { return *m_run.Config; }
    TDeckList &Deck() { return *m_run.Config->CurrentDeck; }
    // IndexOfID gives a negative index for an unknown ID, and that case yields nullptr instead of
    // indexing the list.
    TCardInfoItem *Card(const std::string &id) {
        const int32_t i = Config().CardDatabase->AllCards.IndexOfID(id);
        return i < 0 ? nullptr : Config().CardDatabase->AllCards[i];
    }
    // Card i gets i % 3 + 1 copies, cycling 1, 2, 3. For 60 cards that is 20 x (1 + 2 + 3) = 120,
    // the total checked below. n must not exceed 60, or Card returns nullptr for the extra IDs.
    void AddCards(int n) {
        for (int i = 0; i < n; ++i)
            Deck().SetDeckQty(Card("c" + std::to_string(i)), i % 3 + 1);
    }
    // The texts of one page, recorded.
    std::vector<TRecordingEngine::TText> PageTexts(const TDeckPrintReport &report, int page) {
        // A new device per call keeps the returned texts to the one page painted.
        TRecordingDevice device;
        QPainter p(&device);
        report.PaintPage(p, page);
        // The painter is ended before the texts are read, so all drawing has reached the engine.
        p.end();
        return device.Engine().Texts;
    }
    // Returns the first exact match. The pointer points into the given vector, so it lives only as
    // long as that vector.
    static const TRecordingEngine::TText *Find(const std::vector<TRecordingEngine::TText> &texts,
                                               const QString &text) {
        for (const auto &t : texts)
            if (t.Text == text)
                return &t;
        return nullptr;
    }
    static int CountOf(const std::vector<TRecordingEngine::TText> &texts, const QString &text) {
        return int(std::count_if(texts.begin(), texts.end(),
                                 [&](const auto &t) { return t.Text == text; }));
    }

    TTestContext m_run;
};

} // namespace

// Sixty detail lines do not fit on one page, so the report needs two.
TEST_F(PrintReportTest, PagesCarryMarksNumbersAndTheTotal) {
    AddCards(60);
    const TDeckPrintReport report(Deck(), Config(), LANG_ENGLISH);
    ASSERT_EQ(report.PageCount(), 2);
    const auto first = PageTexts(report, 0);
    const auto second = PageTexts(report, 1);
    // The continuation mark is drawn only on a page that another page follows; the total appears
    // only on the last page.
    EXPECT_EQ(CountOf(first, ".../..."), 1);
    EXPECT_EQ(CountOf(second, ".../..."), 0);
    EXPECT_EQ(CountOf(first, "TOTAL"), 0);
    ASSERT_NE(Find(second, "TOTAL"), nullptr);
    // 60 lines of 1, 2 and 3 copies: 120.
    ASSERT_NE(Find(second, "120"), nullptr);
    // Footer: "Page", the number, "/", the count; the header on every page.
    for (const auto *texts : {&first, &second}) {
        EXPECT_NE(Find(*texts, "Page"), nullptr);
        EXPECT_NE(Find(*texts, "/"), nullptr);
        EXPECT_NE(Find(*texts, "Printed using Merrask Deck Builder"), nullptr);
        EXPECT_NE(Find(*texts, "Player Name"), nullptr);
    }
    // Find matches whole strings only, so quantity texts such as "1x" cannot satisfy these
    // page-number checks.
    EXPECT_NE(Find(first, "1"), nullptr);
    EXPECT_NE(Find(second, "2"), nullptr);
    // 42 cards on the first page, the other 18 on the second, each with its quantity.
    int cardsFirst = 0, cardsSecond = 0;
    for (const auto &t : first)
        cardsFirst += t.Text.startsWith("Card ");
    for (const auto &t : second)
        cardsSecond += t.Text.startsWith("Card ");
    EXPECT_EQ(cardsFirst, 42);
    EXPECT_EQ(cardsSecond, 18);
    // Detail lines follow each other 4.5 mm apart under the 57.944-mm header.
    const auto *card0 = Find(first, "Card 0");
    const auto *card1 = Find(first, "Card 1");
    ASSERT_TRUE(card0 && card1);
    // Line pitch is 4.5 mm, with a 0.01 mm tolerance.
    EXPECT_NEAR(card1->At.y() - card0->At.y(), 4.5, 0.01);
    // 15 + 57.944 = 72.944, so the first baseline must lie between 77.444 and 81.944 mm: one to
    // two pitches below the margin plus header.
    EXPECT_GT(card0->At.y(), 15 + 57.944 + 4.5);
    EXPECT_LT(card0->At.y(), 15 + 57.944 + 9.0);
}

TEST_F(PrintReportTest, IdColumnsOnlyWithPrintWithID) {
    AddCards(1);
    const TCardInfoItem *card = Card("c0");
    for (bool withID : {false, true}) {
        SCOPED_TRACE(withID ? "with ID" : "without ID");
        Config().PrintWithID = withID;
        const TDeckPrintReport report(Deck(), Config(), LANG_ENGLISH);
        const auto texts = PageTexts(report, 0);
        const auto *title = Find(texts, "Card 0");
        ASSERT_NE(title, nullptr);
        // The title starts at 15 + 23 = 38 mm when IDs are printed and at 15 + 9.26 = 24.26 mm
        // when they are not, within 0.3 mm.
        EXPECT_NEAR(title->At.x(), 15 + (withID ? 23.0 : 9.26), 0.3);
        // The ID text is the card's NumberText, and it must be drawn exactly when PrintWithID is
        // set.
        const auto *id = Find(texts, QString::fromStdString(card->NumberText));
        EXPECT_EQ(id != nullptr, withID);
        if (id) {
            EXPECT_NEAR(id->At.x(), 15 + 13.494, 0.3);
        }
        // Quantity, faction and type in their columns.
        ASSERT_NE(Find(texts, "1x"), nullptr);
        const auto *faction = Find(texts, "Hastur");
        ASSERT_NE(faction, nullptr);
        // Faction (124.273 mm) and type (154.436 mm) keep their places in both modes. Only the
        // columns left of the title move.
        EXPECT_NEAR(faction->At.x(), 15 + 109.273, 0.3);
        const auto *type = Find(texts, "Support");
        ASSERT_NE(type, nullptr);
        EXPECT_NEAR(type->At.x(), 15 + 139.436, 0.3);
    }
}

TEST_F(PrintReportTest, HeaderTextsInTheInterfaceLanguage) {
    Deck().EventName = "Spring Cup";
    Deck().PlayerName = "Ana\xEFs";
    Deck().EventDate = {2024, 3, 9};
    const TDeckPrintReport english(Deck(), Config(), LANG_ENGLISH);
    const TDeckPrintReport french(Deck(), Config(), LANG_FRENCH);
    const char *const en[] = {"Event", "Date",         "Deck Title", "Player Name",
                              "Team",  "Player Email", "Player ID"};
    const char *const fr[] = {"Tournoi",       "Date",   "Titre du deck",
                              "Nom du joueur", "Equipe", "Email du joueur",
                              "ID Joueur"};
    // Labels are indexed 0 to 6 in the order of the two arrays. The value checks below use the
    // same indexes: 0 for the event, 1 for the date, 3 for the player name.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(english.HeaderLabel(i), en[i]);
        EXPECT_EQ(french.HeaderLabel(i), fr[i]);
    }
    EXPECT_EQ(english.HeaderValue(0), "Spring Cup");
    // The stored player-name bytes must come back as this UTF-8 text, so HeaderValue converts the
    // deck's string to QString.
    EXPECT_EQ(english.HeaderValue(3), QString::fromUtf8("Anaïs"));
    // Only the year is checked, which leaves the date format free.
    EXPECT_TRUE(english.HeaderValue(1).contains("2024")) << english.HeaderValue(1).toStdString();
    const auto texts = PageTexts(french, 0);
    EXPECT_NE(Find(texts, QString::fromUtf8("Imprimé avec Merrask Deck Builder")), nullptr);
    // No draw deck: no "Deck" section and no total, one page all the same.
    EXPECT_EQ(french.PageCount(), 1);
    EXPECT_EQ(Find(texts, "Deck"), nullptr);
    EXPECT_EQ(Find(texts, "TOTAL"), nullptr);
}

TEST_F(PrintReportTest, HeaderPictureOnlyWhenItLoads) {
    const std::string path = Config().AppFolder + "header.jpg";
    {
        const TDeckPrintReport report(Deck(), Config(), LANG_ENGLISH);
        EXPECT_FALSE(report.HasHeaderPicture()) << "no file";
    }
    // A file that exists but does not decode counts the same as no file.
    WriteFileAtomic(path, "not a picture");
    {
        const TDeckPrintReport report(Deck(), Config(), LANG_ENGLISH);
        EXPECT_FALSE(report.HasHeaderPicture()) << "unreadable file";
    }
    QImage wide(400, 50, QImage::Format_RGB32);
    wide.fill(Qt::darkBlue);
    ASSERT_TRUE(wide.save(QString::fromStdString(path), "JPG"));
    const TDeckPrintReport report(Deck(), Config(), LANG_ENGLISH);
    ASSERT_TRUE(report.HasHeaderPicture());
    TRecordingDevice device;
    QPainter p(&device);
    report.PaintPage(p, 0);
    p.end();
    ASSERT_EQ(device.Engine().Images.size(), 1u);
    // 400 x 50 in a 120 x 30 box: 120 x 15, centred in the box, keeping its proportions.
    const QRectF r = device.Engine().Images[0];
    EXPECT_NEAR(r.width(), 120, 0.01);
    EXPECT_NEAR(r.height(), 15, 0.01);
    EXPECT_NEAR(r.left(), 15 + 30, 0.01);
    EXPECT_NEAR(r.top(), 15 + 2 + 7.5, 0.01);
}

TEST_F(PrintReportTest, PdfHasOnePagePerReportPage) {
    AddCards(60);
    const TDeckPrintReport report(Deck(), Config(), LANG_ENGLISH);
    const struct {
        int First, Last, Pages;
    } cases[] = {{0, -1, 2}, {1, 1, 1}, {0, 0, 1}, {-5, 99, 2}};
    for (const auto &c : cases) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The writer lives in its own scope so that its destruction finishes the PDF in the
            // buffer before the data is read.
            QPdfWriter writer(&buffer);
            ASSERT_TRUE(report.Render(writer, c.First, c.Last));
        }
        const QByteArray pdf = buffer.data();
        ASSERT_TRUE(pdf.startsWith("%PDF-"));
        // Page objects are counted by "/Type /Page" followed by a newline, a carriage return or a
        // space. This excludes "/Type /Pages", the page-tree node.
        EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") +
                      pdf.count("/Type /Page "),
                  c.Pages)
            << c.First << ".." << c.Last;
    }
}
