/*
 * Gives each fuzzed reader one entry that feeds it the raw bytes as text, as a file held in
 * memory, or as an image buffer, then calls follow-on methods on whatever the reader produced.
 * Most entries wrap their work in Guarded, which absorbs EAppError and lets every other exception
 * through to the fuzzer. The deck, collection, conversion and status entries share one card
 * database, built on first use and kept for the life of the process. FindFuzzTarget looks up an
 * entry in the table by exact name.
 */
#include "FuzzTargets.h"

#include "uAppMethods.h"
#include "uBitmapManipulation.h"
#include "uCardClasses.h"
#include "uCardCollection.h"
#include "uCardMarkup.h"
#include "uDeckClasses.h"
#include "uDeckExports.h"
#include "uImagePackClasses.h"
#include "uIniFiles.h"
#include "uStructuredFileClasses.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// A view over the input with no copy; it is not null-terminated, so readers must go by its size.
std::string_view Bytes(const uint8_t *data, size_t size) {
    return {reinterpret_cast<const char *>(data), size};
}

// The input as a file that only lives in memory (the readers of the container take a
// path); "/proc/self/fd/N" names it.
class TMemoryFile {
  public:
    // A write that does not store every byte closes the descriptor and leaves Ok() false. A
    // zero-size input leaves an empty file that is still Ok. MFD_CLOEXEC keeps the descriptor out
    // of any child process.
    TMemoryFile(const uint8_t *data, size_t size) {
        m_fd = memfd_create("fuzz", MFD_CLOEXEC);
        if (m_fd >= 0 && size > 0 && write(m_fd, data, size) != static_cast<ssize_t>(size)) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~TMemoryFile() {
        if (m_fd >= 0)
            close(m_fd);
    }
    TMemoryFile(const TMemoryFile &) = delete;
    TMemoryFile &operator=(const TMemoryFile &) = delete;
    bool Ok() const { return m_fd >= 0; }
    // Names the file only while this object lives and Ok() holds.
    std::string Path() const { return "/proc/self/fd/" + std::to_string(m_fd); }

  private:
    int m_fd = -1;
};

// The card database that deck-like inputs name cards of: the card list named by
// TW_FUZZ_CARD_LIST (scripts/fuzz gives the sample installation's, whose IDs the seeds
// use), else three cards.
TCardDatabase &Database() {
    // Built once, on the first call, by the initializer of a function-local static. A card list
    // named by the environment is used when it loads without EAppError. Otherwise the header and
    // the three built-in rows are joined with "\r\n" and passed through CompressCardListText
    // before LoadCardListData, and the database is returned even if that load fails.
    static TCardDatabase *database = [] {
        auto *db = new TCardDatabase;
        if (const char *path = std::getenv("TW_FUZZ_CARD_LIST")) {
            try {
                db->LoadCardList(path);
                return db;
            } catch (const EAppError &) {
            }
        }
        std::string text = CardListHeaderLine;
        const char *rows[] = {
            "C1\t1\t0\t2\t1\t1\t0\t0\t\t0\tAda\t\t1\t1\t\t0\t1\t2\t1\t1\t1\t0\t\t\tT\tF\t\t",
            "S1\t1\t0\t2\t2\t2\t0\t0\t\t0\tLamp\t\t1\t4\t\t0\t1\t\t\t\t\t\t\t\tT\tF\t\t",
            "1F1\t1\t0\t8\t3\t3\t0\t0\t\t0\tStory\t\t0\t5\t\t0\t\t\t\t\t\t\t\t\tT\tF\t\t",
        };
        for (const char *row : rows)
            text += std::string("\r\n") + row;
        try {
            db->LoadCardListData(CompressCardListText(text));
        } catch (const EAppError &) {
        }
        return db;
    }();
    return *database;
}

// Runs action and swallows EAppError only; any other exception type reaches the fuzzer.
template <typename TAction> void Guarded(TAction action) {
    try {
        action();
    } catch (const EAppError &) {
        // A reported error is a normal outcome for damaged input.
    }
}

// A fresh database per input, so no input's cards carry over to the next.
void CardList(const uint8_t *data, size_t size) {
    Guarded([&] {
        TCardDatabase db;
        db.LoadCardListData(Bytes(data, size));
    });
}

// Drives both configuration readers: the in-memory sections from the bytes, and the file-based
// reader through the memory file's path. The results are discarded. There is no Guarded here, so
// any exception from these readers reaches the fuzzer.
void ConfigurationFile(const uint8_t *data, size_t size) {
    const TIniSections sections(Bytes(data, size));
    sections.SectionExists("Deck");
    sections.Find("Deck", "Width");
    TMemoryFile file(data, size);
    if (!file.Ok())
        return;
    const TIniFile ini(file.Path());
    int value = 0;
    for (const std::string &key : ini.ReadSectionKeys("Deck"))
        TryParseIniInteger(ini.ReadString("Deck", key, ""), value);
    ini.ReadInteger("Deck", "Width", 0);
    ini.ReadBool("Deck", "Visible", false);
    ini.ReadEnum("ExportFileOptions", "Format", {"Html", "Text"}, 0);
}

// Parses the deck against the shared database, then writes it back with FileText, so the writer
// also runs on whatever the parser accepted.
void DeckFile(const uint8_t *data, size_t size) {
    Guarded([&] {
        TDeckList deck;
        deck.LoadFromText(Bytes(data, size), Database(), LANG_FRENCH);
        deck.FileText();
    });
}

// The shared database reference is fetched on the first input and reused after that.
void CollectionFile(const uint8_t *data, size_t size) {
    static TCardDatabase &db = Database();
    Guarded([&] { ReadCollectionText(Bytes(data, size), db); });
}

// Asks the parsed conversion for an ID for every card in the shared database; this entry is not
// guarded.
void ConversionFile(const uint8_t *data, size_t size) {
    const TOctgnConversion conversion(Bytes(data, size));
    for (const TCardInfoItem *card : Database().AllCards)
        conversion.CardId(*card);
}

// Each deck line's quantity becomes the status code for a fresh record that carries only its
// card's erratum.
void UserStatusFile(const uint8_t *data, size_t size) {
    Guarded([&] {
        TDeckList status;
        status.LoadFromText(Bytes(data, size), Database(), LANG_FRENCH);
        // Applied to copies: the shared database stays as it was.
        std::vector<std::unique_ptr<TCardInfoItem>> copies;
        std::vector<std::pair<TCardInfoItem *, int32_t>> codes;
        for (const auto &line : status.Deck) {
            copies.push_back(std::make_unique<TCardInfoItem>());
            copies.back()->Erratum = line->Card->Erratum;
            codes.emplace_back(copies.back().get(), line->Qty);
        }
        TCardInfoItem::ApplyUserStatuses(codes);
    });
}

void StructuredContainer(const uint8_t *data, size_t size) {
    TMemoryFile file(data, size);
    if (!file.Ok())
        return;
    Guarded([&] {
        TQVStructuredFile container;
        container.OpenFile(file.Path());
        TQVStructuredBlock block;
        // Forwards through the chain, then backwards from the end, a bounded number of steps.
        for (int i = 0; i < 64; ++i) {
            try {
                container.ReadBlock(&block);
            } catch (const EAppError &) {
                break;
            }
        }
        container.SeekEnd();
        for (int i = 0; i < 64; ++i) {
            try {
                container.SeekTo(container.StepBack());
            } catch (const EAppError &) {
                break;
            }
        }
        container.CloseFile();
    });
}

// Opens the input as a pack and looks up every key its directory lists; this entry is not guarded.
void ImagePackDirectory(const uint8_t *data, size_t size) {
    TMemoryFile file(data, size);
    if (!file.Ok())
        return;
    TImagePack pack;
    pack.OpenPack(file.Path());
    for (const TPackedImageItem &item : pack.Directory())
        pack.IndexOfKey(item.ImageKey);
}

// Runs the dimension probe and then the full decode on the same bytes.
void JpegBlock(const uint8_t *data, size_t size) {
    Guarded([&] {
        int w = 0, h = 0;
        JpegDimensions(data, size, w, h);
        TRGBBitmap bitmap;
        DecodeJpeg(data, size, bitmap, 8);
    });
}

// Runs the tokenizer and each converter on the same text; nothing here is guarded.
void CardMarkup(const uint8_t *data, size_t size) {
    const std::string_view text = Bytes(data, size);
    TokenizeMarkup(text);
    MarkupToPlain(text);
    MarkupToBBCode(text);
    MarkupToHtml(text);
    CleanForExport(text);
}

// Resamples only pictures under 4096 pixels, one pixel larger in each direction, to keep the time
// per input small. For example, 60x60 (3600 pixels) becomes 61x61, while 64x64 (4096) is skipped.
// The int64_t cast keeps Width * Height from overflowing int. Whatever results is then encoded
// back.
void Ppm(const uint8_t *data, size_t size) {
    Guarded([&] {
        TRGBBitmap bitmap = DecodePpm(Bytes(data, size), "fuzz.ppm");
        if (!bitmap.Empty() && bitmap.Width * static_cast<int64_t>(bitmap.Height) < 4096)
            Resample(bitmap.Width + 1, bitmap.Height + 1, TResampleFilter::rfLanczos3, bitmap);
        EncodePpm(bitmap);
    });
}

} // namespace

// Each name is what TW_FUZZ_TARGET passes to FindFuzzTarget.
const TFuzzTarget FuzzTargets[] = {
    {"card_list", CardList},
    {"configuration_file", ConfigurationFile},
    {"deck_file", DeckFile},
    {"collection_file", CollectionFile},
    {"conversion_file", ConversionFile},
    {"user_status_file", UserStatusFile},
    {"structured_container", StructuredContainer},
    {"image_pack_directory", ImagePackDirectory},
    {"jpeg_block", JpegBlock},
    {"card_markup", CardMarkup},
    {"ppm", Ppm},
};
// Counted from the array itself, so adding an entry updates the count.
const size_t FuzzTargetCount = sizeof FuzzTargets / sizeof FuzzTargets[0];

// Scans the table in order and returns the first exact strcmp match, or nullptr if none matches;
// name must not be null.
const TFuzzTarget *FindFuzzTarget(const char *name) {
    for (const TFuzzTarget &target : FuzzTargets)
        if (std::strcmp(target.Name, name) == 0)
            return &target;
    return nullptr;
}
