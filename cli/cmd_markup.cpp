// markup plain|bbcode|html TEXT: prints a rendering of a card markup text given as UTF-8.
#include "CliCommon.h"

#include "uAppMethods.h"
#include "uCardMarkup.h"

namespace cli {
namespace {

int RunMarkup(Context &ctx) {
    ArgReader args(ctx.Args);
    const std::string kind = args.Positional("rendering (plain, bbcode or html)");
    const std::string text = args.Positional("markup text");
    args.ExpectEnd();

    const std::string markup = Utf8ToCp1252(text);
    std::string out;
    if (kind == "plain")
        out = MarkupToPlain(markup);
    else if (kind == "bbcode")
        out = MarkupToBBCode(markup);
    else if (kind == "html")
        out = MarkupToHtml(markup);
    else
        throw UsageError("markup takes plain, bbcode or html");
    // BBCode line breaks are CR LF pairs; standard output gets one line per piece.
    PrintLinesOf(out);
    return ExitCode::kOk;
}

CommandRegistrar reg("markup", RunMarkup);

} // namespace
} // namespace cli
