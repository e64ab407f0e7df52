#pragma once
// Localisation keys to texts. Three sources, in order: the language table of
// the application the current screen belongs to, the framework's tables for
// the device language and for English, and last the host's own
// "Localizable" strings (which give back the key itself when they lack it).

#include "RIRavaRodidirov/Forward.h"
#include "UIKit/Forward.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace plexora {

// One language's "Localizable.strings": key to text. Tables are shared and
// never change once loaded.
using LanguageTable = std::unordered_map<std::string, std::string>;
using LanguageDictionary = std::shared_ptr<const LanguageTable>;

// A text and the language it is written in: the code of the table that gave
// it, none for the host's own strings. Numbers set into it take that
// language's digits, whatever the device's.
struct LocalizedText {
    std::string text;
    std::optional<std::string> language;
};

class Translator {
public:
    // The one process-wide instance.
    static Translator& shared();

    Translator();
    virtual ~Translator();
    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

    // The table of a language code, loading it on first use; null for no
    // code or when the code has no readable table.
    virtual LanguageDictionary getLanguageDict(const std::optional<std::string>& code);
    // The default chain: device language, then English, then the host.
    virtual std::string languageLocalizedString(const std::string& key);
    // The key in the application's chosen language, else the default chain.
    virtual std::string languageLocalizedString(const std::string& key,
                                                const RIRavaRodidirov::ApplicationProtocol& application);
    // Reads "<code>.lproj/Localizable.strings" of the framework bundle into
    // the cache; nothing happens for an empty code or a missing table. A
    // table that cannot be read is said once and kept as none; English, missing
    // or unreadable, is the table built into the library (BuiltInStrings.h).
    virtual void loadRequiredLanguage(const std::string& code);
    // What was wrong with a language's table when it was read, as it was
    // said: the file named and its fault. None for a table read whole, for
    // a language the bundle does not carry, or for one not read yet.
    std::optional<std::string> tableProblem(const std::string& code) const;

    // Lets go of every table read and every fault said: the next lookup
    // reads the framework bundle again (a test that moves the bundle).
    void forgetTables();

    // The default chain; always gives a text.
    std::string defaultLocalizedString(const std::string& key);
    // The same with the language of the table that answered.
    LocalizedText defaultLocalizedText(const std::string& key);
    // The code a loaded table was read for; none for a table this
    // translator did not read.
    std::optional<std::string> languageOf(const LanguageDictionary& table) const;
    // The codes loaded so far.
    std::size_t loadedLanguageCount() const;
    bool hasLoaded(const std::string& code) const;

    // The text under key, or none.
    static std::optional<std::string> getValue(const LanguageDictionary& table, const std::string& key);
    // The screen a lookup without an application reads from: the top of the
    // key window's presentation chain; an alert gives way to its presenter.
    static std::shared_ptr<UIKit::UIViewController> topMostController();

private:
    // English from the library itself, after `problem` with the bundle's.
    void keepBuiltInEnglish(const std::string& problem);
    // Says a table's fault, once: a language is read once per process.
    void said(const std::string& code, const std::string& problem);
    // Says a key no table of the chain has, once a process.
    void saidMissing(const std::string& key, const std::string& problem);

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, LanguageDictionary> m_languagesDicts;
    std::unordered_map<std::string, std::string> m_tableProblems;
    std::unordered_set<std::string> m_missingKeys;
};

// The application table of a navigation controller's screens
// (parentLocalizableDictionary); installed by the theme mixin, which owns it.
using ScreenDictionaryProvider = std::function<LanguageDictionary(UIKit::UINavigationController&)>;
void setScreenDictionaryProvider(ScreenDictionaryProvider provider);
ScreenDictionaryProvider screenDictionaryProvider();

// The text of a key for the screen on top: its navigation controller's
// application table, then the default chain.
std::string KQLocalizedString(const std::string& key);
// The same with the language it came in.
LocalizedText KQLocalizedText(const std::string& key);
// The text of a key for `screen`, whether on top or not: its navigation
// controller's application table, then the default chain.
std::string KQLocalizedString(const std::string& key, UIKit::UIViewController& screen);
// The language the library's texts read in on the screen on top: its
// application's table, else the device's when the bundle carries it, else
// English. A number standing beside those texts takes its digits.
std::string KQTextLanguage();

}  // namespace plexora
