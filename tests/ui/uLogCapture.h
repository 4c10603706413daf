// While it lives, collects the messages written to Qt's logging categories (and lets them
// through to the previous handler only when asked), so that a test can check that a failure
// was logged with its cause in the right category.
#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <vector>

class TLogCapture {
  public:
    struct TEntry {
        QtMsgType Type;
        QString Category;
        QString Text;
    };

    TLogCapture() {
        s_current = this;
        m_previous = qInstallMessageHandler(&TLogCapture::Handle);
    }
    ~TLogCapture() {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    TLogCapture(const TLogCapture &) = delete;
    TLogCapture &operator=(const TLogCapture &) = delete;

    // The messages of a category that hold every one of the given words.
    std::vector<TEntry> Find(const QString &category, const QStringList &words = {}) const {
        std::vector<TEntry> found;
        for (const TEntry &e : Entries) {
            if (e.Category != category)
                continue;
            bool all = true;
            for (const QString &w : words)
                all = all && e.Text.contains(w);
            if (all)
                found.push_back(e);
        }
        return found;
    }

    std::vector<TEntry> Entries;

  private:
    static void Handle(QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (s_current)
            s_current->Entries.push_back(
                {type, QString::fromLatin1(context.category ? context.category : ""), text});
    }

    static inline TLogCapture *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};
