// The interface language beyond the program's own texts: Qt's own texts (the file, font,
// colour and print dialogs, the calendar of the date pickers, the undo commands) and the
// locale of the dates and numbers that the windows format themselves.
//
// The long dates of the exports and the printout follow the system's locale; a system that
// names none (the "C" or "POSIX" locale of a bare machine) gets the interface language's.
#pragma once

#include <QLocale>
#include <QString>

#include <memory>

class QTranslator;

// The locale of an interface language: French of France, or English of the United States.
QLocale InterfaceLocale(int language);

// The one short date format of the windows' date fields in a language: the locale's short
// format, with two-digit days and months and a four-digit year ("dd/MM/yyyy" in French).
QString InterfaceDateFormat(int language);

// Installs Qt's own translations and the locale of the interface language for as long as it
// lives; Apply again at each change of language.
class TInterfaceLocale {
  public:
    TInterfaceLocale();
    ~TInterfaceLocale();
    TInterfaceLocale(const TInterfaceLocale &) = delete;
    TInterfaceLocale &operator=(const TInterfaceLocale &) = delete;

    void Apply(int language);
    // True when Qt's texts of the language are installed (always true for English, whose
    // texts are Qt's own).
    bool QtTextsInstalled() const { return m_qtTextsInstalled; }

  private:
    std::unique_ptr<QTranslator> m_qtTexts;
    bool m_qtTextsInstalled = false;
    // The system names no locale of its own: the interface language's formats dates.
    bool m_systemWithoutLocale = false;
};
