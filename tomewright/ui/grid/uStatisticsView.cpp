/*
 * Feeds a TCardStats through TStatsGridModel into a read-only table and draws charts for whichever
 * grid row is current. SetStats stores the figures in the model, refits the columns to their
 * texts, reselects the remembered row and rebuilds the charts. The table's current-row signal and
 * SelectRow both update m_selectedRow, and they call RefreshCharts only when the row really
 * changes. The column widths add up to m_gridWidth, which PlaceSplitter uses to size the grid pane
 * until the user drags the handle.
 */
#include "grid/uStatisticsView.h"

#include "app/uUiContext.h"
#include "grid/uCardCellDelegate.h"
#include "grid/uChartView.h"
#include "uAppColorsQt.h"
#include "uCardConstants.h"
#include "uMessageIds.h"
#include "uTextBridge.h"
#include "udmConfiguration.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Rows of the grid (1-based as on screen) drawn bold across, and the statistic of a row.
bool BoldRow(int row) {
    // Only the label column asks this test. Inside data, rows 5 and 10 are also bolded in every
    // column by a separate test, so row 16 is the row this function alone makes bold.
    return row == 5 || row == 10 || row == 16;
}

// Grid rows 17 and 18 chart the subtypes and keywords.
constexpr int kSubtypesRow = 17;
// Rows 1 to 16 chart factions. These two rows have their own branches in RefreshCharts, and any
// other row value leaves all three charts empty.
constexpr int kKeywordsRow = 18;
// The bars of the subtypes and keywords.
const QColor kBarColor(0x4a, 0x7a, 0xb8);

// The shifts take red from bits 16-23, green from 8-15 and blue from 0-7: 0x4A7AB8 gives 0x4A,
// 0x7A, 0xB8. faction is used directly as the table index.
QColor FactionColor(int faction) {
    const uint32_t rgb = FactionTable[faction].ChartColor;
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Grid model

TStatsGridModel::TStatsGridModel(TUiContext &context, QObject *parent)
    : QAbstractTableModel(parent), m_context(context) {}

// The row and column counts never change, so signalling a change over every cell repaints the grid
// without a model reset.
void TStatsGridModel::SetStats(const TCardStats &stats) {
    m_stats = stats;
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

// Repaints the horizontal header and column 0, the cells whose texts come from the message table.
void TStatsGridModel::RefreshTexts() {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

// StatsGridRowCount counts the header row too, which the horizontal header draws, so the model has
// one row fewer. A valid parent gets 0 rows because the table is flat.
int TStatsGridModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : StatsGridRowCount - 1;
}

int TStatsGridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : StatsGridColumnCount;
}

QVariant TStatsGridModel::data(const QModelIndex &index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // Model row 0 is grid row 1, so StatsGridRowMessage, StatsGridText and BoldRow all receive the
    // 1-based numbers.
    const int row = index.row() + 1;
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        // Column 0 shows the row's label from the message table. Every other column asks
        // StatsGridText for the text of this row and column in the current language.
        if (column == 0)
            return m_context.QMsg(StatsGridRowMessage(row));
        return ToQ(StatsGridText(m_stats, row, column, m_context.Language()));
    case Qt::TextAlignmentRole:
        return column == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    case Qt::FontRole: {
        QFont font;
        // Column 1 is always bold and has 10-pixel figures; labels are 11 pixels high.
        font.setPixelSize(column == 0 ? 11 : 10);
        font.setBold(column == 1 || (column == 0 && BoldRow(row)) || row == 5 || row == 10);
        return font;
    }
    default:
        return {};
    }
}

QVariant TStatsGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    // Sections 0 and 1 have no faction (0). A section s from 2 on shows the faction of statistics
    // column s - 1, so section 2 shows column 1.
    const int faction = section >= 2 ? StatsColumnFaction(section - 1) : 0;
    switch (role) {
    case Qt::DisplayRole:
        // Only Total has a visible text. A faction section shows only its icon, and its faction
        // name reaches the tooltip and screen readers.
        return section == 1 ? QStringLiteral("Total") : QString();
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        if (section == 1)
            return QStringLiteral("Total");
        return faction ? ToQ(FactionName(faction)) : QVariant();
    case Qt::DecorationRole: {
        // Faction 0, for sections 0 and 1, has no icon.
        if (!faction)
            return {};
        const int icon = TCardPictures::FactionIconIndex(faction);
        return m_context.Pictures().IMLFactions().Picture(icon);
    }
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------------------
// View

TStatisticsView::TStatisticsView(TUiContext &context, QWidget *parent)
    : QWidget(parent), m_context(context) {
    setObjectName("PAStatistics");
    setAttribute(Qt::WA_TranslucentBackground);
    m_model = new TStatsGridModel(context, this);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName("SPStatistics");
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(5);

    m_grid = new QTableView(m_splitter);
    m_grid->setObjectName("SGStats");
    m_grid->setModel(m_model);
    // A whole row can be selected, one at a time, and nothing can be edited: the selection only
    // picks what the charts show.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->setCornerButtonEnabled(false);
    m_grid->setTextElideMode(Qt::ElideRight);
    m_grid->verticalHeader()->hide();
    // Rows are fixed at 19 pixels and columns at the widths FitColumns sets, so the user cannot
    // resize either.
    m_grid->verticalHeader()->setDefaultSectionSize(19);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setMinimumSectionSize(30);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setIconSize(QSize(16, 16));
    m_grid->setMinimumWidth(300);

    // The charts scroll when the bars of many subtypes need more height than there is.
    auto *scroll = new QScrollArea(m_splitter);
    scroll->setObjectName("SBCharts");
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // The chart area gets no parent here; setWidget puts it inside the scroll area, which then
    // owns it.
    m_chartArea = new QWidget();
    m_chartArea->setObjectName("PACharts");
    m_chartArea->setAutoFillBackground(false);
    // The page's background shows through the charts and their scroll area (nothing of
    // them fills its background).
    scroll->setAutoFillBackground(false);
    scroll->setWidget(m_chartArea);
    m_chartArea->setAutoFillBackground(false); // setWidget turns it on
    auto *charts = new QVBoxLayout(m_chartArea);
    charts->setContentsMargins(0, 0, 0, 0);
    charts->setSpacing(0);
    m_pie = new TChartView(TChartKind::Pie, m_chartArea);
    m_pie->setObjectName("CHStatsPie");
    m_distribution = new TChartView(TChartKind::Bar, m_chartArea);
    m_distribution->setObjectName("CHStatsBar");
    m_bars = new TChartView(TChartKind::HorizontalBar, m_chartArea);
    m_bars->setObjectName("CHStatsHBar");
    // A stretch of 1 each makes the three charts share the area's height equally above their 160 x
    // 120 minimum.
    for (TChartView *chart : {m_pie, m_distribution, m_bars}) {
        chart->setMinimumSize(160, 120);
        charts->addWidget(chart, 1);
    }
    m_splitter->addWidget(m_grid);
    m_splitter->addWidget(scroll);
    // When the window is resized, the extra width goes to the charts pane, and the grid pane keeps
    // its size unless PlaceSplitter changes it.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    // These are starting sizes only. PlaceSplitter replaces them once FitColumns knows the grid's
    // width and the splitter is wider than 300 pixels.
    m_splitter->setSizes({560, 340});

    // After one drag of the handle the split stays as the user left it for the life of the view,
    // because PlaceSplitter checks this flag.
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] { m_splitterMoved = true; });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_splitter);

    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Comparing rows keeps it to one refresh per change. SelectRow sets the current
                // index first, so this handler records the row and refreshes, and SelectRow then
                // finds the row already equal and skips its own refresh.
                if (current.isValid() && current.row() + 1 != m_selectedRow) {
                    m_selectedRow = current.row() + 1;
                    RefreshCharts();
                }
            });
    // ApplyLanguage also runs FitColumns, so the grid has its widths before any statistics arrive.
    ApplyLanguage();
    ApplyColors();
}

void TStatisticsView::SetStats(const TCardStats &stats) {
    m_model->SetStats(stats);
    FitColumns();
    // Selecting the same row again would not refresh anything, so the charts are rebuilt
    // explicitly: their figures are new even when the row is not.
    m_grid->selectRow(m_selectedRow - 1);
    RefreshCharts();
}

void TStatisticsView::SelectRow(int row) {
    // The accepted range 1 to StatsGridRowCount - 1 matches the model's row count. Any other value
    // leaves the selection and the charts as they were.
    if (row < 1 || row >= StatsGridRowCount)
        return;
    m_grid->selectRow(row - 1);
    m_grid->setCurrentIndex(m_model->index(row - 1, 0));
    if (m_selectedRow != row) {
        m_selectedRow = row;
        RefreshCharts();
    }
}

void TStatisticsView::RefreshCharts() {
    // The charts keep their series and update them in place; a hidden chart updates when it
    // is next shown.
    const TCardStats &stats = m_model->Stats();
    const int row = m_selectedRow;
    std::vector<TChartView::TPoint> slices, buckets, bars;
    // For rows 1-16 the statistic kind is row - 1, and a pie slice is made for each statistics
    // column from 1 on with a positive value. For example, values 0, 3 and 5 in three columns give
    // two slices.
    if (row >= 1 && row <= 16) {
        const int kind = row - 1;
        for (int column = 1; column < StatsColumnCount; ++column) {
            const int value = stats.Value(kind, column);
            const int faction = StatsColumnFaction(column);
            if (value > 0)
                slices.push_back({double(value), ToQ(FactionName(faction)), FactionColor(faction)});
        }
        // The distribution is drawn only from row 6 on, and only when some slice exists. It takes
        // the histogram of this kind from the all-factions total, with one bar per bucket, all in
        // the palette's highlight colour.
        if (!slices.empty() && row >= 6) {
            const TStatsHistogram histogram = stats.Total().KindHistogram(kind);
            const QColor bar = m_distribution->palette().color(QPalette::Highlight);
            for (int bucket = 0; bucket < HistogramBucketCount; ++bucket)
                buckets.push_back({double(histogram.Bucket(bucket)),
                                   QString::fromLatin1(HistogramBucketLabel(bucket)), bar});
        }
    } else if (row == kSubtypesRow) {
        // Only subtypes with a positive count get a bar, added from the last index down to 0. With
        // no counts, bars stays empty and the bars chart is hidden.
        for (int subtype = ::SubtypeCount - 1; subtype >= 0; --subtype)
            if (const int count = stats.SubtypeCount(subtype); count > 0)
                bars.push_back({double(count), ToQ(SubtypeDisplayName(subtype)), kBarColor});
    } else if (row == kKeywordsRow) {
        for (int keyword = ::KeywordCount - 1; keyword >= 0; --keyword)
            if (const int count = stats.KeywordCount(keyword); count > 0)
                bars.push_back({double(count), ToQ(KeywordName(keyword)), kBarColor});
    }
    const bool pieShown = !slices.empty();
    const bool distributionShown = pieShown && row >= 6;
    // The bars chart asks for 18 pixels per bar plus 70, but never less than 120: 10 bars need
    // 250, while 2 bars give 106, which is raised to 120.
    const bool barsShown = !bars.empty();
    // Every bar keeps room for its label; the area scrolls beyond the page.
    m_bars->setMinimumHeight(std::max(120, int(bars.size()) * 18 + 70));
    m_bars->SetTitle(m_context.QMsg(row == kKeywordsRow ? 76 : 75));
    // Hidden first, so that a chart about to be hidden does not update for nothing.
    for (auto [chart, shown] :
         {std::pair{m_pie, pieShown}, std::pair{m_distribution, distributionShown},
          std::pair{m_bars, barsShown}})
        if (!shown)
            chart->SetChartVisible(false);
    // Hidden charts receive their empty vectors too, so none keeps the previous row's points.
    m_pie->SetPoints(std::move(slices));
    m_distribution->SetPoints(std::move(buckets));
    m_bars->SetPoints(std::move(bars));
    // Each chart is shown only after its new points are set.
    m_pie->SetChartVisible(pieShown);
    m_distribution->SetChartVisible(distributionShown);
    m_bars->SetChartVisible(barsShown);
}

// The sum starts with the frame on both sides and the vertical scroll bar's width, so m_gridWidth
// covers the whole table and not only its columns.
void TStatisticsView::FitColumns() {
    // Each column is as wide as its widest text (the header icons fit in any of them).
    int width = 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width();
    // The cells use a few fonts only: their metrics are made once for the whole grid.
    std::vector<std::pair<QFont, QFontMetrics>> metricsOf;
    // Fonts are looked up by equality in a short vector, and a new font appends its metrics. Each
    // returned reference is used at once, before a later append can move the vector's elements.
    const auto metricsFor = [&metricsOf](const QFont &font) -> const QFontMetrics & {
        for (const auto &[known, metrics] : metricsOf)
            if (known == font)
                return metrics;
        metricsOf.emplace_back(font, QFontMetrics(font));
        return metricsOf.back().second;
    };
    for (int column = 0; column < StatsGridColumnCount; ++column) {
        // Every column is at least 26 pixels wide, even with no text. Each text adds 8 pixels of
        // padding to its advance, so a 40-pixel figure asks for 48.
        int needed = 26;
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const QModelIndex index = m_model->index(row, column);
            const QString text = index.data().toString();
            if (text.isEmpty())
                continue;
            const QFontMetrics &metrics = metricsFor(index.data(Qt::FontRole).value<QFont>());
            needed = std::max(needed, metrics.horizontalAdvance(text) + 8);
        }
        // The labels are cut with an ellipsis rather than take the charts' room.
        if (column == 0)
            needed = std::clamp(needed, 120, 175);
        // The header's Total text is not among the cells measured above, so it sets its own lower
        // bound for column 1, with 12 pixels of padding.
        if (column == 1)
            needed = std::max(needed, m_grid->fontMetrics().horizontalAdvance("Total") + 12);
        m_grid->setColumnWidth(column, needed);
        width += needed;
    }
    m_gridWidth = width;
    // The splitter follows the new width at once, unless the user has dragged it.
    PlaceSplitter();
}

void TStatisticsView::PlaceSplitter() {
    // The grid gets the width it needs, up to seven tenths of the page, until the user
    // moves the splitter.
    if (!m_splitterMoved && m_splitter->width() > 300) {
        // With a 1000-pixel splitter and an m_gridWidth of 800, the grid gets 700 (seven tenths)
        // and the charts 300. With 500 needed, each side gets 500. A splitter of 300 pixels or
        // less is left untouched.
        const int gridWidth = std::min(m_gridWidth, m_splitter->width() * 7 / 10);
        m_splitter->setSizes({gridWidth, m_splitter->width() - gridWidth});
    }
}

void TStatisticsView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The column widths follow the texts only; a resize places the splitter again.
    PlaceSplitter();
}

void TStatisticsView::ApplyLanguage() {
    m_pie->SetTitle(m_context.QMsg(TMsg::msgFactionsChart));
    m_distribution->SetTitle(QStringLiteral("Distribution"));
    // The bars' title depends on the selected row, chosen the same way as in RefreshCharts, so a
    // language change keeps the title that fits.
    m_bars->SetTitle(m_context.QMsg(m_selectedRow == kKeywordsRow ? 76 : 75));
    m_grid->setAccessibleName(m_context.QMsg(TMsg::msgStatisticsChart));
    m_pie->setAccessibleName(m_context.QMsg(TMsg::msgFactionsChart));
    m_distribution->setAccessibleName(QStringLiteral("Distribution"));
    m_bars->setAccessibleName(m_context.QMsg(m_selectedRow == kKeywordsRow ? 76 : 75));
    // The labels are refreshed before FitColumns because the label widths depend on the new
    // language's wording.
    m_model->RefreshTexts();
    FitColumns();
}

void TStatisticsView::ApplyColors() {
    const TColorSet &set = m_context.Colors().ClientArea;
    // The grid takes the whole client-area colour set; the charts take only its label font colour,
    // for their texts.
    ApplyColorSet(set, {m_grid});
    for (TChartView *chart : {m_pie, m_distribution, m_bars})
        chart->SetTextColor(ToQColor(set.LabelFont()));
}
