/*
 * Turns keys into texts by walking a chain of tables; the framework's are read from disk on first
 * use and cached by language code. The free functions at the end get the current screen's table
 * through the installed provider, then fall back to the shared Translator, which tries the device
 * language, English and the host's strings. One mutex guards the cache and the records of problems
 * already printed. It is not recursive, so it is released before another method that takes it is
 * called. Tables are told apart by pointer, which is how a text's language is traced.
 */
#include "Utilities/Translator.h"

#include "SectionList/Utils/ApplicationUtil.h"
#include "SectionList/Utils/FolderName.h"
#include "Utilities/BuiltInStrings.h"
#include "Utilities/PlexoraIcon.h"

#include "Foundation/Bundle.h"
#include "Foundation/Locale.h"
#include "Foundation/StringsFile.h"
#include "RIRavaRodidirov/Application.h"
#include "RIRavaRodidirov/Plexora.h"
#include "UIKit/UIApplication.h"
#include "UIKit/UINavigationController.h"
#include "UIKit/UIViewController.h"
#include "UIKit/UIWindow.h"

#if __has_include("UIKit/UIAlertController.h")
#include "UIKit/UIAlertController.h"
// Where the header is absent the macro stays undefined, and isAlertController answers false for
// every controller.
#define PLX_HAS_ALERT_CONTROLLER 1
#endif

#include <filesystem>

namespace plexora {

namespace {

bool isAlertController([[maybe_unused]] const UIKit::UIViewController& controller) {
#ifdef PLX_HAS_ALERT_CONTROLLER
    return dynamic_cast<const UIKit::UIAlertController*>(&controller) != nullptr;
#else
    return false;
#endif
}

std::mutex g_providerMutex;
// Allocated once and never deleted, so a lookup during process exit still finds a live object.
// Hold g_providerMutex for as long as the returned reference is used.
ScreenDictionaryProvider& installedProvider() {
    static auto* provider = new ScreenDictionaryProvider();
    return *provider;
}

}  // namespace

Translator& Translator::shared() {
    static auto* translator = new Translator();
    return *translator;
}

Translator::Translator() = default;
Translator::~Translator() = default;

// Ends with a table cached, with null cached for a file that does not parse, or with nothing
// cached for a refused code or a missing file. English replaces a missing or broken table with the
// built-in one. The file is read without the lock, so a slow read does not hold up other lookups.
void Translator::loadRequiredLanguage(const std::string& code) {
    if (code.empty() || !isFolderName(code)) return;
    const bool english = code == "en";
    const std::string root = frameworkBundle().bundlePath();
    if (root.empty()) {
        if (english) keepBuiltInEnglish("The library has no framework bundle");
        return;
    }
    const std::string file =
        (std::filesystem::path(root) / (code + ".lproj") / "Localizable.strings").string();
    std::error_code ec;
    // Tested before loading, to tell an absent language from a broken one. An absent one leaves no
    // cache entry, so the next lookup checks the disk for it again.
    if (!std::filesystem::is_regular_file(file, ec)) {
        // A language the bundle does not carry is no fault, but English is one.
        if (english) keepBuiltInEnglish("The language table " + file + " does not exist");
        return;
    }
    auto table = Foundation::StringsFile::load(file);
    if (!table) {
        const std::string problem =
            "The language table " + file + " cannot be read (" + table.error()->localizedDescription() + ")";
        if (english) {
            keepBuiltInEnglish(problem);
            return;
        }
        // Read once: a table that does not parse is kept as none for the
        // process instead of being read again for every text asked.
        said(code, problem + ": its texts are shown in English.");
        std::lock_guard lock(m_mutex);
        m_languagesDicts[code] = nullptr;
        return;
    }
    std::lock_guard lock(m_mutex);
    m_languagesDicts[code] = std::make_shared<const LanguageTable>(std::move(table).value());
}

namespace {

// The library's own English, read once.
const LanguageDictionary& builtInEnglish() {
    // Kept for the process: a thread may read it while the exit runs.
    static const LanguageDictionary& table = *new LanguageDictionary([] {
        auto parsed = Foundation::StringsFile::parse(builtInEnglishStrings());
        // If the built-in text does not parse, the table is null and getValue finds nothing in it.
        return parsed ? std::make_shared<const LanguageTable>(std::move(parsed).value())
                      : LanguageDictionary();
    }());
    return table;
}

}  // namespace

void Translator::keepBuiltInEnglish(const std::string& problem) {
    said("en", problem + ": the library's built-in English texts are shown.");
    std::lock_guard lock(m_mutex);
    // Stores the same pointer that builtInEnglish() returns, not a copy of the table:
    // defaultLocalizedText compares the two to see whether the built-in texts were already
    // searched.
    m_languagesDicts["en"] = builtInEnglish();
}

void Translator::saidMissing(const std::string& key, const std::string& problem) {
    {
        std::lock_guard lock(m_mutex);
        // Testing and recording are one step under the lock, so two threads missing the same key
        // cannot both print. The lock ends before the printing.
        if (!m_missingKeys.insert(key).second) return;
    }
    RIRavaRodidirov::printOnDebug(problem);
}

void Translator::said(const std::string& code, const std::string& problem) {
    {
        // Two first lookups at once read the table twice; it is said once.
        std::lock_guard lock(m_mutex);
        // emplace leaves an existing entry alone, so tableProblem gives the first fault recorded
        // until forgetTables clears it.
        if (!m_tableProblems.emplace(code, problem).second) return;
    }
    RIRavaRodidirov::printOnDebug(problem);
}

void Translator::forgetTables() {
    std::lock_guard lock(m_mutex);
    // Callers that still hold a table keep it alive through their shared pointer, but languageOf
    // no longer knows it, unless it is the built-in English.
    m_languagesDicts.clear();
    m_tableProblems.clear();
    m_missingKeys.clear();
}

std::optional<std::string> Translator::tableProblem(const std::string& code) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_tableProblems.find(code);
    if (it == m_tableProblems.end()) return std::nullopt;
    return it->second;
}

LanguageDictionary Translator::getLanguageDict(const std::optional<std::string>& code) {
    if (!code) return nullptr;
    {
        std::lock_guard lock(m_mutex);
        // A cached null is returned too: it marks a table that did not parse and keeps the disk
        // from being read again.
        if (auto it = m_languagesDicts.find(*code); it != m_languagesDicts.end()) return it->second;
    }
    // Runs with the lock released, because loadRequiredLanguage takes the same mutex. It returns
    // nothing, so the cache has to be searched a second time.
    loadRequiredLanguage(*code);
    std::lock_guard lock(m_mutex);
    auto it = m_languagesDicts.find(*code);
    return it == m_languagesDicts.end() ? nullptr : it->second;
}

std::optional<std::string> Translator::getValue(const LanguageDictionary& table, const std::string& key) {
    if (!table) return std::nullopt;
    auto it = table->find(key);
    if (it == table->end()) return std::nullopt;
    // An empty text counts as found; only an absent key or a null table sends the caller on to the
    // next source.
    return it->second;
}

std::string Translator::defaultLocalizedString(const std::string& key) {
    return defaultLocalizedText(key).text;
}

LocalizedText Translator::defaultLocalizedText(const std::string& key) {
    if (auto code = Foundation::Locale::current().languageCode()) {
        // With the device in "fr", a key the French table lacks but the English one has falls
        // through to the next step and comes back as {text, "en"}.
        if (auto text = getValue(getLanguageDict(*code), key)) return {*text, *code};
    }
    const auto english = getLanguageDict(std::string("en"));
    if (auto text = getValue(english, key)) return {*text, "en"};
    // An English table read whole may still lack a line: the library's own
    // English has it, and the table's gap is said once, by the key's name.
    if (english != builtInEnglish()) {
        if (auto text = getValue(builtInEnglish(), key)) {
            saidMissing(key, "The English language table has no text for \"" + key +
                                 "\": the library's built-in English text is shown.");
            return {*text, "en"};
        }
    }
    saidMissing(key, "No language table has a text for \"" + key + "\".");
    return {Foundation::Bundle::main().localizedString(key, ""), std::nullopt};
}

std::optional<std::string> Translator::languageOf(const LanguageDictionary& table) const {
    if (!table) return std::nullopt;
    // The built-in table is recognised even when no "en" entry points to it, as after
    // forgetTables.
    if (table == builtInEnglish()) return std::string("en");
    std::lock_guard lock(m_mutex);
    for (const auto& [code, loaded] : m_languagesDicts) {
        // Compares pointers, not contents: an equal table read elsewhere has no language here. The
        // table is not null at this point, so codes cached as null cannot match.
        if (loaded == table) return code;
    }
    return std::nullopt;
}

std::string Translator::languageLocalizedString(const std::string& key) { return defaultLocalizedString(key); }

std::string Translator::languageLocalizedString(const std::string& key,
                                                const RIRavaRodidirov::ApplicationProtocol& application) {
    if (auto code = ApplicationUtil::languageCode(application)) {
        // When the application's language has no table or lacks the key, the device language is
        // tried next, before English.
        if (auto text = getValue(getLanguageDict(*code), key)) return *text;
    }
    return defaultLocalizedString(key);
}

std::size_t Translator::loadedLanguageCount() const {
    std::lock_guard lock(m_mutex);
    // Codes cached as null count as well: after reading only an unparsable "fr", this gives 1
    // while hasLoaded("fr") is false.
    return m_languagesDicts.size();
}

bool Translator::hasLoaded(const std::string& code) const {
    std::lock_guard lock(m_mutex);
    const auto it = m_languagesDicts.find(code);
    return it != m_languagesDicts.end() && it->second;
}

std::shared_ptr<UIKit::UIViewController> Translator::topMostController() {
    UIKit::UIWindow* window = UIKit::UIApplication::shared().keyWindow();
    if (!window || !window->rootViewController()) return nullptr;
    std::shared_ptr<UIKit::UIViewController> top = window->rootViewController();
    while (auto presented = top->presentedViewController()) top = presented;
    if (std::dynamic_pointer_cast<UIKit::UINavigationController>(top)) return top;
    if (isAlertController(*top)) return top->presentingViewController();
    return top;
}

void setScreenDictionaryProvider(ScreenDictionaryProvider provider) {
    std::lock_guard lock(g_providerMutex);
    installedProvider() = std::move(provider);
}

ScreenDictionaryProvider screenDictionaryProvider() {
    std::lock_guard lock(g_providerMutex);
    // Returns a copy, so the caller runs the provider after the mutex is free, and the provider
    // may itself use these two functions without a deadlock.
    return installedProvider();
}

namespace {

// The application table of a screen's navigation controller, when it has one.
LanguageDictionary screenDictionary(UIKit::UIViewController& screen) {
    auto* navigation = dynamic_cast<UIKit::UINavigationController*>(&screen);
    // Keeps the navigation controller alive through the provider call, since the pointer passed on
    // does not own it.
    std::shared_ptr<UIKit::UINavigationController> holder;
    if (!navigation) {
        holder = screen.navigationController();
        navigation = holder.get();
    }
    if (!navigation) return nullptr;
    auto provider = screenDictionaryProvider();
    // Calling an empty std::function throws, so having no provider is treated as having no
    // application table.
    return provider ? provider(*navigation) : nullptr;
}

// The application table of the screen on top, when it has one.
LanguageDictionary topScreenDictionary() {
    auto top = Translator::topMostController();
    return top ? screenDictionary(*top) : nullptr;
}

LocalizedText textIn(const LanguageDictionary& table, const std::string& key) {
    Translator& translator = Translator::shared();
    // The language stays empty when the application's table was not read by the shared translator.
    if (auto text = Translator::getValue(table, key)) return {*text, translator.languageOf(table)};
    return translator.defaultLocalizedText(key);
}

}  // namespace

std::string KQLocalizedString(const std::string& key) {
    return KQLocalizedText(key).text;
}

LocalizedText KQLocalizedText(const std::string& key) {
    return textIn(topScreenDictionary(), key);
}

std::string KQLocalizedString(const std::string& key, UIKit::UIViewController& screen) {
    return textIn(screenDictionary(screen), key).text;
}

std::string KQTextLanguage() {
    Translator& translator = Translator::shared();
    if (auto code = translator.languageOf(topScreenDictionary())) return *code;
    if (auto code = Foundation::Locale::current().languageCode()) {
        // The device language counts only if its table can be had: without an application table, a
        // device set to a language the bundle lacks gives "en".
        if (translator.getLanguageDict(*code)) return *code;
    }
    return "en";
}

}  // namespace plexora
