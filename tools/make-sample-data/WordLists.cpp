// The word lists of the sample data, written in UTF-8 and converted once to Windows-1252.
#include "WordLists.h"

#include <initializer_list>

#include "uAppMethods.h"

namespace {

// Converts each UTF-8 literal with Utf8ToCp1252 and keeps the entries in the order they are
// written, so a list's source order is its vector order. Duplicates are kept as they are, and an
// empty initializer list gives an empty list.
TWordList Cp(std::initializer_list<const char *> utf8) {
    // A fresh list is built and returned by value, so the caller's list is not modified by the
    // conversion.
    TWordList out;
    // Reserving the exact count up front means the push_back calls below never reallocate,
    // whatever the list size.
    out.reserve(utf8.size());
    for (const char *s : utf8)
        out.push_back(Utf8ToCp1252(s));
    // Every element of out came through Utf8ToCp1252; no entry is stored in its raw UTF-8 form.
    return out;
}

// Builds every word list in one pass; Words calls it once and caches the result. Only
// AbilityPhrases skips Cp, because its elements are pairs, and it is converted at the end instead.
TWordLists Build() {
    // The lists are filled one member at a time. Nothing removes duplicates, so a word may appear
    // in more than one list: Vigil is both a noun and an act, Lantern is a noun and an item, Dawn
    // is a noun and a time, and Burning is an adjective and a gerund.
    TWordLists w;

    // Several first names carry accents or diaereses, such as Amélie, Hélène, Noël, Renée and Zoë,
    // so this list depends on the conversion in Cp rather than being plain ASCII.
    w.FirstNames = Cp({
        "Abigail",  "Ambrose",   "Amélie",    "Amos",    "Augustus",  "Beatrice",   "Bertram",
        "Cecily",   "Clement",   "Cornelius", "Delia",   "Edmund",    "Eliza",      "Esther",
        "Ezra",     "Felix",     "Florence",  "Gideon",  "Greta",     "Harriet",    "Hélène",
        "Hollis",   "Horace",    "Hugo",      "Ida",     "Ignatius",  "Irene",      "Jasper",
        "Jonah",    "Josephine", "Karl",      "Lavinia", "Leopold",   "Lucinda",    "Lydia",
        "Mabel",    "Magnus",    "Malachi",   "Mercy",   "Nathaniel", "Nell",       "Noël",
        "Obadiah",  "Octavia",   "Otis",      "Pearl",   "Percival",  "Prudence",   "Quentin",
        "Renée",    "Rosalind",  "Rufus",     "Ruth",    "Sabine",    "Silas",      "Thaddeus",
        "Theodora", "Tobias",    "Ursula",    "Vera",    "Virgil",    "Wilhelmina", "Winifred",
        "Zebulon",  "Zoë",
    });
    // Some last names also appear elsewhere: Marrow is also a noun, and Carrow is part of the
    // place Carrow Heights. A generated name can therefore echo a place or a title.
    w.LastNames = Cp({
        "Abernathy",   "Ashcombe",   "Ashgrove", "Bellamy",   "Blackwood",   "Carrow",
        "Crane",       "Drury",      "Duchêne",  "Dunmore",   "Eastbrook",   "Ellery",
        "Fairweather", "Fenwick",    "Gallow",   "Grimsby",   "Hartwell",    "Holloway",
        "Ingram",      "Ives",       "Jessop",   "Kettering", "Larkin",      "Lefèvre",
        "Lockridge",   "Marchand",   "Marrow",   "Mortimer",  "Nightingale", "Northcott",
        "Oakhurst",    "Pendleton",  "Prescott", "Quill",     "Ravenscroft", "Redfern",
        "Rousseau",    "Sallow",     "Stanhope", "Thorne",    "Tolliver",    "Underhill",
        "Vance",       "Wainwright", "Whitlock", "Winter",    "Yardley",
    });
    // Short one-word nicknames with no placeholders or markup, converted the same way as the other
    // lists.
    w.Nicknames = Cp({"Crow", "Doc", "Lucky", "Red", "Needle", "Preacher", "Ghost", "Sparrow",
                      "Deacon", "Tinker"});
    // Honorifics sit in front of a last name, as in the flavour source template "{Honorific}
    // {Last}", which could become "Captain Thorne". Old is included, so a pick can also read "Old
    // Quill".
    w.Honorifics = Cp({"Professor", "Doctor", "Agent", "Sister", "Brother", "Captain", "Inspector",
                       "Madame", "Father", "Old"});
    // Roles are multi-word titles in title case with no leading article. The flavour source
    // "{First} {Last}, {Role}" could become "Ruth Vance, Night Watchman". Some roles, such as
    // Émigré Scholar and Protégé of the Order, are accented.
    w.Roles = Cp({
        "Antiquarian",          "Night Watchman",     "Dockside Smuggler", "Professor of Folklore",
        "Private Eye",          "Reluctant Medium",   "Field Agent",       "Archivist",
        "Ship's Surgeon",       "Lodge Initiate",     "Apostate Priest",   "Occult Dealer",
        "Street Magician",      "Expedition Leader",  "Bootlegger",        "Society Hostess",
        "Radio Operator",       "Grave Robber",       "Cartographer",      "Émigré Scholar",
        "Keeper of Keys",       "Last Witness",       "Voice of the Deep", "Heir to the Lodge",
        "Collector of Secrets", "Sleepwalker",        "Ferryman",          "Chronicler",
        "Protégé of the Order", "Herald of the Void",
    });
    // Occupations are plain job names in title case. Naïve Acolyte and Acolyte are separate
    // entries, so both forms can be picked.
    w.Occupations = Cp({
        "Constable",     "Dockworker", "Night Nurse", "Librarian",     "Fisherman",
        "Gravedigger",   "Bookbinder", "Hired Gun",   "Courier",       "Acolyte",
        "Stenographer",  "Bartender",  "Lamplighter", "Sexton",        "Teaching Assistant",
        "Newsboy",       "Orderly",    "Deckhand",    "Beat Reporter", "Getaway Driver",
        "Lab Assistant", "Choir Boy",  "Typist",      "Naïve Acolyte",
    });

    // Adjectives are capitalised because they are used inside titles; "The {Adj} {Noun}" in
    // FlavorSources could read "The Sunken Covenant".
    w.Adjectives = Cp({
        "Abyssal",   "Abandoned",   "Ancient",   "Forbidden", "Whispering", "Drowned",
        "Nameless",  "Pallid",      "Eldritch",  "Hollow",    "Crimson",    "Shrouded",
        "Forgotten", "Unspeakable", "Sunken",    "Howling",   "Silent",     "Gilded",
        "Withered",  "Blasphemous", "Lurking",   "Starving",  "Cursed",     "Black",
        "Pale",      "Hidden",      "Iron",      "Silver",    "Dreaming",   "Moonlit",
        "Shattered", "Wailing",     "Sleepless", "Veiled",    "Unseen",     "Tattered",
        "Burning",   "Frozen",      "Rusted",    "Bleeding",  "Restless",   "Twisted",
    });
    // Nouns are the second half of the same title patterns and of flavour lines such as "Nobody in
    // {Place} speaks of the {Noun} after dark.". Each flavour line supplies its own article, so no
    // entry here starts with one.
    w.Nouns = Cp({
        "Madness", "Dread",     "Tides",     "Stars",   "Void",  "Dreams",  "Silence",
        "Hunger",  "Deep",      "Gate",      "Veil",    "Abyss", "Ruin",    "Covenant",
        "Eclipse", "Threshold", "Reckoning", "Harvest", "Vigil", "Descent", "Whispers",
        "Spiral",  "Labyrinth", "Tempest",   "Omen",    "Pact",  "Sigil",   "Lantern",
        "Chorus",  "Ashes",     "Mire",      "Dawn",    "Rot",   "Marrow",
    });
    // Some places already start with a lowercase "the", such as "the Marshes", while most are bare
    // names. Templates therefore write {Place} with no article of their own. "Nobody in {Place}"
    // then reads "Nobody in the Marshes" or "Nobody in Arkham", and neither doubles the article.
    w.Places = Cp({
        "Arkham",         "Dunwich",        "Kingsport",   "Innsmouth",       "Ravensgate",
        "Hollow Creek",   "Gallows Hill",   "Saltmarsh",   "Blackwater Ford", "Cold Harbor",
        "Mourning Point", "Ashby",          "Greyfield",   "Wrenmouth",       "Old Quarry",
        "Thistle Bay",    "Carrow Heights", "the Marshes", "the Old Town",    "the Waterfront",
    });
    // Buildings are bare nouns. Templates put "the" in front, as in "Notes found in the
    // {Building}" or "They said the {Building} had been empty for years.". Château and Café need
    // the conversion.
    w.Buildings = Cp({
        "Asylum",      "Library",  "Lighthouse",     "Chapel",       "Observatory", "Cemetery",
        "Docks",       "Mansion",  "Boarding House", "Archive",      "Museum",      "Sanitarium",
        "Tavern",      "Bookshop", "Train Station",  "Catacombs",    "Boathouse",   "Orphanage",
        "Opera House", "Foundry",  "Greenhouse",     "Reading Room", "Château",     "Café",
        "Cellar",      "Mill",
    });
    // Items are capitalised singular nouns. Lantern also appears in Nouns, so the same word can
    // come from either list.
    w.Items = Cp({
        "Revolver", "Lantern",   "Codex",      "Journal",     "Amulet",       "Dagger",
        "Compass",  "Telescope", "Phonograph", "Sextant",     "Idol",         "Mirror",
        "Key",      "Chalice",   "Censer",     "Grimoire",    "Talisman",     "Shotgun",
        "Camera",   "Map",       "Ledger",     "Scroll",      "Mask",         "Bell",
        "Candle",   "Lens",      "Rosary",     "Flask",       "Pocket Watch", "Crowbar",
        "Tome",     "Music Box", "Derringer",  "Tuning Fork", "Star Chart",
    });
    // Creature names include hyphenated and multi-word entries such as Mi-Go, Deep One and Lantern
    // Eater. Code that splits names on spaces or hyphens would break these apart.
    w.Creatures = Cp({
        "Ghoul",   "Deep One", "Mi-Go",         "Nightgaunt",   "Hound",      "Shambler", "Crawler",
        "Watcher", "Spawn",    "Thrall",        "Hybrid",       "Wraith",     "Devourer", "Herald",
        "Stalker", "Horror",   "Lantern Eater", "Mire Crawler", "Bone Choir", "Dreamer",  "Husk",
        "Zealot",  "Serpent",  "Gug",           "Yeti",         "Zoog",
    });
    // Acts are event-like nouns. Séance and Déjà Vu are accented, and Déjà Vu also appears whole
    // in AccentedTitles.
    w.Acts = Cp({
        "Bargain",       "Flight",     "Revelation", "Sacrifice",  "Séance",
        "Ambush",        "Ritual",     "Escape",     "Gambit",     "Vigil",
        "Confession",    "Banishment", "Reprisal",   "Awakening",  "Invocation",
        "Interrogation", "Pursuit",    "Ordeal",     "Rendezvous", "Déjà Vu",
    });
    // Gerunds are single capitalised -ing words with no placeholders. Burning also appears among
    // the adjectives.
    w.Gerunds = Cp({
        "Breaking",
        "Opening",
        "Sealing",
        "Chasing",
        "Summoning",
        "Reading",
        "Burning",
        "Binding",
        "Mapping",
        "Crossing",
        "Answering",
        "Waking",
        "Drowning",
        "Following",
    });
    // Times mix bare words with "The Witching Hour", which carries its own capitalised article. A
    // template that adds "the" before a time would double it for that entry.
    w.Times = Cp({"Midnight", "Dawn", "Dusk", "Low Tide", "New Moon", "First Frost",
                  "The Witching Hour", "Solstice"});

    // These titles are ready-made and always contain accented or ligature-free non-ASCII letters,
    // so each one tests the Windows-1252 conversion as a complete title rather than as a filled
    // template.
    w.AccentedTitles = Cp({
        "Midnight Séance",
        "Café Noir",
        "Fiancée of the Deep",
        "Émigré's Last Letter",
        "Rendezvous at the Château",
        "Déjà Vu",
        "Protégé of the Lodge",
        "Naïve Curiosity",
        "Coup de Grâce",
        "Tête-à-Tête with the Void",
    });
    // The French nouns are capitalised. Most carry accents, circumflexes or the œ ligature, while
    // a few such as Lueur, Miroir and Sceau are plain ASCII.
    w.FrenchNouns = Cp({
        "Âbîme",
        "Écho",
        "Rêve",
        "Crâne",
        "Chœur",
        "Fête",
        "Lueur",
        "Prière",
        "Clé",
        "Épée",
        "Miroir",
        "Sceau",
        "Murmure",
        "Cité",
        "Forêt",
        "Église",
    });
    // Most complements start with de, des, du or d' and so follow a noun directly. Oubliée is a
    // bare adjective instead. Any apostrophe, as in d'Ébène and de l'Aube, is a plain ASCII quote.
    w.FrenchComplements = Cp({
        "des Profondeurs",
        "d'Ébène",
        "du Néant",
        "des Songes",
        "de l'Aube",
        "des Noyés",
        "de Minuit",
        "du Phare",
        "des Étoiles",
        "Oubliée",
    });

    // The conditions are lowercase clause fragments with no final period. They may contain the
    // {this}, {S}, {F} or {I} placeholders, which FillTemplate resolves per card. Capitalising and
    // ending the sentence is left to the code that wraps them.
    w.AfterConditions = Cp({
        "this character enters play",
        "you win a story",
        "a character you control is wounded",
        "a character goes insane",
        "an opponent plays an event",
        "a story is won",
        "you drain a domain",
        "the {I} struggle is resolved at a story",
        "a character is destroyed",
        "{this} commits to a story",
        "a {S} character you control commits to a story",
        "an opponent draws a card outside of the draw phase",
        "you play a {F} card",
        "a success token is placed on a story",
    });
    // These fragments describe an event that is about to happen, mostly using "would" or "about
    // to", and none of them contain placeholders.
    w.WhenConditions = Cp({
        "a character would be destroyed",
        "an opponent triggers an ability",
        "a story is about to be resolved",
        "a character would go insane",
        "an opponent plays a card",
        "a success token would be placed on a story",
        "a character would be wounded",
    });
    // Costs are capitalised imperatives with no final period. {this} names the card itself and {n}
    // is a number, so "Exhaust {this} and pay {n}" needs both filled.
    w.ActionCosts = Cp({
        "Exhaust {this}",
        "Sacrifice a character",
        "Discard a card from your hand",
        "Pay {n}",
        "Exhaust a {S} character you control",
        "Drain a domain",
        "Wound {this}",
        "Exhaust {this} and pay {n}",
    });
    // Unlike the condition fragments, each restriction is already a full sentence ending with a
    // period. Passing one through AsSentence would add a second period.
    w.PlayRestrictions = Cp({
        "Play only during the story phase.",
        "Play only during your turn.",
        "Play only if you control a {S} character.",
        "Play only after a story is won.",
        "Play only if an opponent controls more characters than you.",
    });
    // These are complete attachment sentences with periods; only the third entry needs a subtype
    // placeholder filled.
    w.AttachLines = Cp({
        "Attach to a character you control.",
        "Attach to a story.",
        "Attach to a {S} character.",
        "Attach to a character. Limit one per character.",
    });
    // Domain lines are complete sentences. Two of them use {n}, and the last uses both {n} and
    // {F}, so they depend on the card's numbers and faction.
    w.DomainLines = Cp({
        "Resources attached here match any faction.",
        "You may attach one additional resource here each turn.",
        "Cards played from this domain cost {n} less.",
        "This domain cannot be drained by card effects.",
        "While this domain has {n} or more resources, it provides a {F} resource.",
    });
    // Conspiracy lines are fixed sentences with no placeholders, so the result depends only on
    // which entry is picked.
    w.ConspiracyLines = Cp({
        "Any player may commit characters to this conspiracy.",
        "The first player to place the last success token here claims this conspiracy.",
        "This conspiracy counts as a won story for the player who claims it.",
        "Characters committed here do not ready during the refresh phase.",
    });
    // Story lines are full sentences. Two of them name the {I} struggle placeholder, which
    // FillTemplate must fill for the card.
    w.StoryLines = Cp({
        "This story needs one more success token to be won.",
        "Characters with {I} get +1 skill while committed to this story.",
        "The {I} struggle at this story is resolved first.",
        "Each player may commit one additional character to this story.",
    });
    // Each line starts with a label whose colon is followed by the [BOLD] tag, so the label and
    // the body carry different markup. Quoted text is wrapped in a pair of [QUOTE] tags, and the
    // comma in the clarification line is written as the [COMMA] tag rather than as a character.
    w.ErratumLines = Cp({
        "Errata:[BOLD] the cost of this card is {n}.",
        "Errata:[BOLD] this card reads [QUOTE]Limit once per turn.[QUOTE] at the end of its "
        "ability.",
        "Clarification:[BOLD] this card is not a {S} card.",
        "Clarification:[BOLD] the effect lasts until the end of the phase[COMMA] then ends.",
        "Information:[BOLD] printed with a {F} symbol in its first edition.",
        "Errata:[BOLD] [NORM]Fast[BOLD] was missing from the first printing.",
    });

    // Flavour lines are full sentences. Some use {First}, {Place}, {Noun} or {Building}, and
    // "{First}'s face" needs the possessive apostrophe right after the filled name. This list
    // holds only the quote; the attribution comes from FlavorSources.
    w.FlavorLines = Cp({
        "The stars were wrong that night, and {First} knew it.",
        "Some doors are locked from the inside for a reason.",
        "Nobody in {Place} speaks of the {Noun} after dark.",
        "We found the journal. We did not find {First}.",
        "It was not the sea that called to us.",
        "Read it once, and you will read it forever.",
        "{Place} remembers what the rest of the world forgot.",
        "The lamp went out, and the whispering began.",
        "Every map of {Place} ends at the same black line.",
        "I counted the steps going down. There were more going up.",
        "The ink was still wet, though the author died a century ago.",
        "Do not answer when it knocks twice.",
        "The choir sang in a key no throat should know.",
        "Salt on the sill, iron on the door, and pray for the tide.",
        "It wore {First}'s face, but not well.",
        "They said the {Building} had been empty for years.",
        "Knowledge has a price. Ignorance has a worse one.",
        "The fog came in without a single sound.",
    });
    // Attribution patterns are built only from the name and word placeholders. For example,
    // "Journal of {First} {Last}" can become "Journal of Mabel Crane", and "{First} {Last},
    // {Role}" can become "Silas Thorne, Archivist".
    w.FlavorSources = Cp({
        "{First} {Last}",
        "{Honorific} {Last}",
        "Journal of {First} {Last}",
        "The {Adj} {Noun}",
        "Notes found in the {Building}",
        "{First} {Last}, {Role}",
    });

    // One effect per ability code; a leading '=' marks a constant text that needs no trigger.
    w.AbilityPhrases = {
        {"AddArcane", "target character gains [ARCANE] until the end of the phase"},
        {"AddCombat", "target character gains [COMBAT] until the end of the phase"},
        {"AddDomain", "put the top card of your deck into play as a new domain"},
        {"AddInsane", "choose a character with {n} or less skill and make it go insane"},
        {"AddInvestigation",
         "each {S} character you control gains [INVESTIGATION] until the end of the turn"},
        {"AddResource", "attach a card from your hand to a domain as a resource"},
        {"AddResourceMatch", "=This card provides an additional {F} resource match."},
        {"AddSkill", "target character gets +{n} skill until the end of the phase"},
        {"AddSkillCheck", "resolve an additional skill check at this story"},
        {"AddStoryCount", "add {n} to your skill total at this story"},
        {"AddStoryWin", "you win this story as if you had placed its last success token"},
        {"AddStruggle", "this story gains a [TERROR] struggle until the end of the turn"},
        {"AddSubtype", "target character gains the {S} subtype until the end of the turn"},
        {"AddSuccessToken", "place {n} success token{s} on a story you are committed to"},
        {"AddTerror", "target character gains [TERROR] until the end of the phase"},
        {"CancelEffect", "cancel the effects of that event or triggered ability"},
        {"ChangeStruggleOrder", "the struggles at this story are resolved in the order you choose"},
        {"ChangeStruggleResolution",
         "the player with the fewest icons wins the [COMBAT] struggle at this story"},
        {"ChangeStruggleType",
         "treat each [ARCANE] struggle at this story as an [INVESTIGATION] struggle"},
        {"ControlChar", "take control of target non-unique character with cost {n} or lower"},
        {"ControlSupport", "take control of target attached support card"},
        {"CopyChar",
         "put a copy of target character into play under your control until the end of the phase"},
        {"CopyEffect",
         "this card gains the text box of target support card until the end of the turn"},
        {"CostIncrease", "=Events cost {n} more to play."},
        {"CostNoMatch", "=You may play {S} cards without matching resources."},
        {"CostReduction", "the next {S} card you play this phase costs {n} less"},
        {"CreateChar", "this support card becomes a character with [COMBAT][ARCANE] and {n} skill "
                       "until the end of the turn"},
        {"DeckBottomToHand", "take the bottom card of your deck into your hand"},
        {"DeckToDeck", "look at the top {n} card{s} of your deck and put them back in any order"},
        {"DeckToDiscard", "each opponent discards the top {n} card{s} of his deck"},
        {"DeckToHand", "search your deck for a {S} card, reveal it and add it to your hand"},
        {"DeckToPlay", "search your deck for a {S} character and put it into play"},
        {"DeckTopToBottom", "put the top {n} card{s} of your deck on the bottom of your deck"},
        {"DeckTopToDomain", "attach the top card of your deck to a domain as a resource"},
        {"DecreaseSuccessLimit", "this story needs {n} fewer success token{s} to be won"},
        {"DestroyChar", "destroy target character"},
        {"DestroyResource", "destroy a resource attached to target domain"},
        {"DestroySupport", "destroy target support card"},
        {"DiscardToDeck", "shuffle up to {n} card{s} from your discard pile into your deck"},
        {"DiscardToDeckBottom", "put a card from your discard pile on the bottom of your deck"},
        {"DiscardToDeckTop", "put an event from your discard pile on top of your deck"},
        {"DiscardToHand", "return a {S} card from your discard pile to your hand"},
        {"DiscardToPlay", "put a character from your discard pile into play"},
        {"DomainToDeckTop", "put a resource from one of your domains on top of your deck"},
        {"DomainToHand", "take a resource attached to one of your domains into your hand"},
        {"DomainToPlay", "put a character attached as a resource into play"},
        {"DrainDomain", "drain target domain"},
        {"DrawCard", "draw {n} card{s}"},
        {"ExchangeDomainDeck",
         "exchange a resource attached to a domain with the top card of your deck"},
        {"ExchangeDomainHand",
         "exchange a card in your hand with a resource attached to one of your domains"},
        {"ExhaustCommit", "=You may commit exhausted characters to this story."},
        {"LimitDraw", "each player cannot draw more than {n} card{s} during the next draw phase"},
        {"ChooseStory", "look at the top 3 cards of the story deck and put one into play"},
        {"ExchangeStory", "exchange this story with a story from the story deck"},
        {"ExhaustChar", "exhaust target character"},
        {"ExhaustSupport", "exhaust target support card"},
        {"ForceCommit", "target character must commit to a story if able"},
        {"GainAnyKeyword",
         "target character gains a keyword of your choice until the end of the turn"},
        {"GainDay", "each character you control gains [NORM]Day[BOLD] until the end of the turn"},
        {"GainFaction", "target character gains a {F} symbol until the end of the turn"},
        {"GainFast", "the next event you play this turn gains [NORM]Fast[BOLD]"},
        {"GainFated", "target character gains [NORM]Fated[ITABOLD] until the end of the phase"},
        {"GainHeroic", "target character gains [NORM]Heroic[ITABOLD] until the end of the phase"},
        {"GainInvulnerability",
         "target character gains [NORM]Invulnerability[BOLD] until the end of the phase"},
        {"GainLoyal", "target character gains [NORM]Loyal[BOLD] until the end of the turn"},
        {"GainNight",
         "each character you control gains [NORM]Night[BOLD] until the end of the turn"},
        {"GainToughness",
         "target character gains [NORM]Toughness +{n}[BOLD] until the end of the phase"},
        {"GainVillainous",
         "target character gains [NORM]Villainous[ITABOLD] until the end of the phase"},
        {"GainWillpower",
         "target character gains [NORM]Willpower[BOLD] until the end of the phase"},
        {"HandToDeck", "shuffle a card from your hand into your deck"},
        {"HandToDeckBottom", "put a card from your hand on the bottom of your deck"},
        {"HandToDeckTop", "put a card from your hand on top of your deck"},
        {"HandToDiscard", "each opponent discards {n} card{s} at random from his hand"},
        {"HandToDomain", "exchange a card in your hand with a card attached to a domain"},
        {"IncreaseStoryLimit", "=Each player must win one more story to win the game."},
        {"IncreaseSuccessLimit", "this story needs {n} more success token{s} to be won"},
        {"LimitHand", "=Each player's maximum hand size is reduced by {n}."},
        {"LooseGame", "=If you control no characters at the end of your turn, you lose the game."},
        {"MoveAttachment", "move target attachment to another eligible character"},
        {"MoveChar", "move target committed character to another story"},
        {"MoveDrainToken", "move a drain token from one domain to another"},
        {"MoveEffect", "choose a new eligible target for that effect"},
        {"MoveResource", "move a resource from one of your domains to another"},
        {"MoveSuccessToken", "move a success token from one story to another"},
        {"MoveWound", "move a wound from target character to another character"},
        {"NoCardLimit", "=A deck may include any number of copies of this card."},
        {"PayToCommit", "=Each opponent must pay 1 to commit a character to this story."},
        {"PlayAnyPhase", "=You may play this card during an opponent's phase."},
        {"PlayFromAttachment",
         "=You may play this card while it is attached to a domain as a resource."},
        {"PlayToDeck", "shuffle target support card into its owner's deck"},
        {"PlayToDeckTop", "put target character on top of its owner's deck"},
        {"PlayToDeckBottom", "put target character on the bottom of its owner's deck"},
        {"PlayToDomain", "attach target character to a domain as a resource"},
        {"PlayToHand", "return target character to its owner's hand"},
        {"PolarImmune", "=This character is immune to [NORM]Polar[ITALIC] events."},
        {"PreventAbilities", "characters cannot trigger abilities until the end of the phase"},
        {"PreventCancelEffect", "=The effects of this card cannot be cancelled."},
        {"PreventCardPlay", "your opponents cannot play cards until the end of the phase"},
        {"PreventCommit", "target character cannot commit to stories this turn"},
        {"PreventControl", "=This card cannot change control."},
        {"PreventCostReduction", "the cost of cards cannot be reduced this turn"},
        {"PreventDay", "cards with [NORM]Day[BOLD] cannot be played until the end of the turn"},
        {"PreventDestruction", "cancel the destruction of a character you control"},
        {"PreventDiscardMove", "cards cannot leave the discard piles until the end of the phase"},
        {"PreventDraw", "each opponent cannot draw cards until the end of the turn"},
        {"PreventEffect", "prevent the next effect that would target this character"},
        {"PreventExhaust", "=This character cannot be exhausted by card effects."},
        {"PreventGameWin", "no player can win the game this turn"},
        {"PreventInsane", "cancel the effect that would make a character go insane"},
        {"PreventInsaneProtection",
         "characters cannot be protected from insanity until the end of the phase"},
        {"PreventPlay", "cards with the same title as a card in play cannot be played this turn"},
        {"PreventReady",
         "target character does not ready during its controller's next refresh phase"},
        {"PreventRemGameText", "=The text box of this card cannot be blanked."},
        {"PreventRestore", "insane characters cannot be restored this turn"},
        {"PreventStoryCount", "characters with [TERROR] do not count their skill at this story"},
        {"PreventStoryPlay", "no new story can enter play this turn"},
        {"PreventStruggle", "the [ARCANE] struggle at this story is not resolved this turn"},
        {"PreventSuccessToken",
         "no success token can be placed on this story until the end of the phase"},
        {"PreventTarget", "=This character cannot be chosen as the target of events."},
        {"PreventTransientDestruction",
         "[NORM]Transient[HEADER] resources are not destroyed this turn"},
        {"PreventUncommit", "characters committed to this story cannot be removed from it"},
        {"PreventWound", "cancel the next wound dealt to target character"},
        {"RandomResource",
         "each player shuffles his resources and attaches them to his domains at random"},
        {"ReadyChar", "ready target character"},
        {"ReadySupport", "ready target support card"},
        {"RefreshDomain", "remove all drain tokens from target domain"},
        {"RemAllKeywords", "target character loses all keywords until the end of the phase"},
        {"RemArcane", "target character loses [ARCANE] until the end of the phase"},
        {"RemCombat", "target character loses [COMBAT] until the end of the phase"},
        {"RemFaction", "target character loses its faction symbol until the end of the turn"},
        {"RemFast", "events lose [NORM]Fast[BOLD] until the end of the turn"},
        {"RemGametext",
         "treat the text box of target character as blank until the end of the phase"},
        {"RemHeroic", "target character loses [NORM]Heroic[ITABOLD] until the end of the turn"},
        {"RemInsane", "restore target insane character"},
        {"RemInvestigation", "target character loses [INVESTIGATION] until the end of the phase"},
        {"RemInvulnerability",
         "target character loses [NORM]Invulnerability[BOLD] until the end of the turn"},
        {"RemLoyal", "target character loses [NORM]Loyal[BOLD] until the end of the turn"},
        {"RemSkill", "target character gets -{n} skill until the end of the phase"},
        {"RemSkillCheck", "no skill check is resolved at this story"},
        {"RemStoryWon", "an opponent chooses a story he has won and returns it to the story deck"},
        {"RemStruggle", "remove a struggle icon from this story until the end of the phase"},
        {"RemSuccessToken", "remove {n} success token{s} from target story"},
        {"RemTerror", "target character loses [TERROR] until the end of the phase"},
        {"RemToughness", "target character loses [NORM]Toughness[BOLD] until the end of the turn"},
        {"RemVillainous",
         "target character loses [NORM]Villainous[ITABOLD] until the end of the turn"},
        {"RemWillpower", "target character loses [NORM]Willpower[BOLD] until the end of the turn"},
        {"RemWound", "remove a wound from target character"},
        {"RepeatPhase", "after this phase ends, play an additional story phase"},
        {"RevealDeck", "search your deck for a card, reveal it and shuffle your deck"},
        {"RevealDeckTop", "reveal the top {n} card{s} of target player's deck"},
        {"RevealHand", "each opponent reveals his hand"},
        {"StackSuccessToken", "=Success tokens you place on this story count twice."},
        {"TriggerStory", "trigger the effect of a story you have won"},
        {"UncommitChar", "remove target character from a story"},
        {"WinStruggle", "you win the [INVESTIGATION] struggle at this story"},
        {"WoundChar", "wound target character"},
        {"RemoveFromGame", "remove target card in a discard pile from the game"},
    };
    // AbilityPhrases was filled with raw UTF-8 strings and not passed through Cp, so this loop
    // converts each Effect in place. The ability codes are left unchanged. Triggered effects are
    // lowercase with no final period, which fits AsSentence, while '='-prefixed constant texts are
    // already capitalised and end with a period.
    for (auto &p : w.AbilityPhrases)
        p.Effect = Utf8ToCp1252(p.Effect);
    // Build returns the whole set by value; it is called only from the static initialiser in
    // Words.
    return w;
}

} // namespace

// This is the only accessor for the word lists. It returns a const reference, so callers can read
// the lists but not change them.
const TWordLists &Words() {
    // The function-local static is initialised on the first call to Words, and the language
    // guarantees this happens once even if threads call it at the same time. All the conversion
    // work in Build therefore runs once per process, and later calls reuse the result.
    static const TWordLists lists = Build();
    // The reference points to a static object, so it stays valid until the program ends and
    // callers may keep it.
    return lists;
}
