#include "CliCommon.h"

#include "uAppMethods.h"

#include <iostream>

namespace cli {

std::map<std::string, CommandFn> &Commands() {
    static std::map<std::string, CommandFn> commands;
    return commands;
}

std::vector<std::string> SplitCommas(const std::string &text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        parts.push_back(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (parts.back().empty())
        parts.pop_back();
    return parts;
}

void PrintLine(const std::string &cp1252) {
    std::cout << Cp1252ToUtf8(cp1252) << '\n';
}
void PrintLinesOf(std::string_view cp1252) {
    for (size_t pos; (pos = cp1252.find("\r\n")) != std::string_view::npos;
         cp1252.remove_prefix(pos + 2))
        PrintLine(std::string(cp1252.substr(0, pos)));
    PrintLine(std::string(cp1252));
}

void PrintError(const std::string &cp1252) {
    std::cerr << Cp1252ToUtf8(cp1252) << '\n';
}

bool ArgReader::Take(const std::string &name, std::string &value) {
    for (size_t i = 0; i < m_args.size(); ++i) {
        if (m_args[i] == name) {
            if (i + 1 >= m_args.size())
                throw UsageError("missing value after " + name);
            value = m_args[i + 1];
            m_args.erase(m_args.begin() + static_cast<long>(i),
                         m_args.begin() + static_cast<long>(i) + 2);
            return true;
        }
    }
    return false;
}

std::vector<std::string> ArgReader::TakeAll(const std::string &name) {
    std::vector<std::string> values;
    std::string v;
    while (Take(name, v))
        values.push_back(v);
    return values;
}

bool ArgReader::Flag(const std::string &name) {
    for (size_t i = 0; i < m_args.size(); ++i) {
        if (m_args[i] == name) {
            m_args.erase(m_args.begin() + static_cast<long>(i));
            return true;
        }
    }
    return false;
}

std::string ArgReader::Positional(const std::string &what) {
    for (size_t i = 0; i < m_args.size(); ++i) {
        if (m_args[i].rfind("--", 0) != 0) {
            std::string v = m_args[i];
            m_args.erase(m_args.begin() + static_cast<long>(i));
            return v;
        }
    }
    throw UsageError("missing " + what);
}

void ArgReader::ExpectEnd() const {
    if (!m_args.empty())
        throw UsageError("unexpected argument: " + m_args.front());
}

} // namespace cli
