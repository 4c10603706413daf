/*
 * Maps an interface language to a QLocale and to a widened short date format. TInterfaceLocale
 * sets the default QLocale on each Apply, sets the user format locale only on a system whose
 * LC_TIME is "en_US_POSIX", and installs Qt's qtbase translator for non-English languages. Apply
 * removes the previous translator first, so at most one is installed; the destructor removes it,
 * clears the format locale and restores the system locale.
 */
#include "app/uInterfaceLocale.h"

#include "app/uUiLog.h"
#include "uAppLanguages.h"
#include "uStatsClasses.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Any language that is not English gets French of France.
QLocale InterfaceLocale(int language) {
    return language == LANG_ENGLISH ? QLocale(QLocale::English, QLocale::UnitedStates)
                                    : QLocale(QLocale::French, QLocale::France);
}

QString InterfaceDateFormat(int language) {
    QString format = InterfaceLocale(language).dateFormat(QLocale::ShortFormat);
    // "d/M/yy" and "dd/MM/yy" become "dd/MM/yyyy": dates of one width, years unambiguous.
    static const std::pair<QChar, int> widths[] = {{'d', 2}, {'M', 2}, {'y', 4}};
    // Only the first run of each letter is widened: "d/M/yy" gives "dd/MM/yyyy", while "MMM" (3 >
    // 2) stays as it is.
    for (const auto &[letter, width] : widths) {
        const qsizetype first = format.indexOf(letter);
        if (first < 0)
            continue;
        qsizetype last = first;
        while (last + 1 < format.size() && format[last + 1] == letter)
            ++last;
        // Longer runs of d and M name the day or month ("ddd"): kept as they are.
        if (last - first + 1 <= width)
            format.replace(first, last - first + 1, QString(width, letter));
    }
    return format;
}

// Decided once, at construction, from LC_TIME.
TInterfaceLocale::TInterfaceLocale()
    : m_systemWithoutLocale(UserFormatLocale("LC_TIME") == "en_US_POSIX") {}

TInterfaceLocale::~TInterfaceLocale() {
    if (m_qtTexts)
        QCoreApplication::removeTranslator(m_qtTexts.get());
    if (m_systemWithoutLocale)
        SetUserFormatLocale(std::string());
    QLocale::setDefault(QLocale::system());
}

void TInterfaceLocale::Apply(int language) {
    if (m_qtTexts) {
        QCoreApplication::removeTranslator(m_qtTexts.get());
        m_qtTexts.reset();
    }
    const QLocale locale = InterfaceLocale(language);
    QLocale::setDefault(locale);
    if (m_systemWithoutLocale)
        SetUserFormatLocale(language == LANG_ENGLISH ? "en_US" : "fr_FR");
    // English needs no translator and counts as installed.
    m_qtTextsInstalled = language == LANG_ENGLISH;
    if (language == LANG_ENGLISH)
        return;
    auto texts = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Looks in Qt's translations folder for a file named from "qtbase", "_" and the locale.
    if (!texts->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
        // The dialogs still work, in English; scripts/setup installs the translations.
        qCWarning(lcUi, "Qt's own French texts (qtbase_fr.qm) were not found in %s",
                  qPrintable(folder));
        return;
    }
    // The translator is kept only if installed; otherwise it is freed at the end of Apply.
    m_qtTextsInstalled = QCoreApplication::installTranslator(texts.get());
    if (m_qtTextsInstalled)
        m_qtTexts = std::move(texts);
}
