#include "RIRavaRodidirov/SectionListCoding.h"

#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/SectionList.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <memory>

namespace RIRavaRodidirov {
namespace {

using nlohmann::json;
using PlexoraError::ResponseError;

namespace jr = jsonreading;

// Thrown inside decoding only (as jsonreading's Fault, which names the member);
// turned into a ResponseError at the boundary.
[[noreturn]] void fail(const std::string& what) {
    throw jr::Fault(what);
}

std::string text(const json& object, const char* key, const std::string& where) {
    const auto* value = jr::find(object, key);
    if (!value) fail(jr::memberPath(where, key) + ": missing");
    return jr::textValue(*value, jr::memberPath(where, key));
}

// A one-byte value; anything else is a coding fault.
unsigned char byteValue(const json& object, const char* key, const std::string& where) {
    const auto raw = jr::integer(object, key, where, 0);
    if (raw < 0 || raw > 255) jr::wrongMember(where, key, "a whole number from 0 to 255");
    return static_cast<unsigned char>(raw);
}

template <class E>
E enumValue(const json& object, const char* key, const std::string& where, std::optional<E> (*fromRaw)(int),
            E fallback) {
    if (!jr::find(object, key)) return fallback;
    const auto raw = jr::integer(object, key, where, 0);
    const auto result = raw < std::numeric_limits<int>::min() || raw > std::numeric_limits<int>::max()
                            ? std::nullopt
                            : fromRaw(int(raw));
    if (!result) fail(jr::memberPath(where, key) + ": out of range");
    return *result;
}

std::optional<Language::Layout> layoutFromRaw(int raw) {
    if (raw == 0) return Language::Layout::leftToRight;
    if (raw == 1) return Language::Layout::rightToLeft;
    return std::nullopt;
}

std::optional<ThemeInfo::Style> styleFromRaw(int raw) {
    if (raw == 0) return ThemeInfo::Style::solid;
    if (raw == 1) return ThemeInfo::Style::light;
    return std::nullopt;
}

std::optional<Icon::Kind> iconKindFromRaw(int raw) {
    if (raw < 0 || raw > 2) return std::nullopt;
    return static_cast<Icon::Kind>(raw);
}

OptionalEnvironmentInfo decodeEnvironmentInfo(const json& object) {
    const auto* info = jr::optionalObject(object, "environmentInfo", "");
    if (!info) return std::nullopt;
    auto environment = environmentFromRaw(text(*info, "environment", "environmentInfo"));
    if (!environment) fail("environmentInfo.environment: unknown environment");
    return EnvironmentInfo{*environment, jr::optionalText(*info, "userID", "environmentInfo")};
}

json encodeEnvironmentInfo(const OptionalEnvironmentInfo& info) {
    if (!info) return nullptr;
    json out = {{"environment", std::string(rawValue(info->environment))}};
    if (info->userID) out["userID"] = *info->userID;
    return out;
}

ComponentIcon decodeIcon(const json& object, const std::string& where) {
    const auto* icon = jr::optionalObject(object, "icon", where);
    if (!icon) return ComponentIcon::none();
    const auto at = jr::memberPath(where, "icon");
    if (icon->contains("glyph")) return ComponentIcon::text(text(*icon, "glyph", at));
    return ComponentIcon::icon(
        Icon{enumValue(*icon, "kind", at, iconKindFromRaw, Icon::Kind::outline), text(*icon, "name", at)});
}

json encodeIcon(const ComponentIcon& icon) {
    if (const auto* value = icon.iconValue()) return {{"name", value->text}, {"kind", raw(value->kind)}};
    if (const auto* glyph = icon.textValue()) return {{"glyph", *glyph}};
    return nullptr;
}

ThemeInfo decodeTheme(const json& theme) {
    const std::string at = "theme";
    FontDetails font;
    if (const auto* f = jr::optionalObject(theme, "font", at)) {
        font = FontDetails(jr::text(*f, "name", "theme.font"), jr::text(*f, "version", "theme.font"));
    }
    return ThemeInfo(enumValue(theme, "themeColour", at, themeColorFromRaw, ThemeColor::blue),
                     enumValue(theme, "style", at, styleFromRaw, ThemeInfo::Style::light),
                     jr::flag(theme, "isCustomColorEnabled", at, false), jr::text(theme, "brandColor", at),
                     jr::text(theme, "darkModeColor", at), jr::text(theme, "brandModeFontColor", at),
                     jr::text(theme, "darkModeFontColor", at), font);
}

json encodeTheme(const ThemeInfo& theme) {
    return {{"themeColour", raw(theme.themeColour)},
            {"style", raw(theme.style)},
            {"isCustomColorEnabled", theme.isCustomColorEnabled},
            {"brandColor", theme.brandColor},
            {"darkModeColor", theme.darkModeColor},
            {"brandModeFontColor", theme.brandModeFontColor},
            {"darkModeFontColor", theme.darkModeFontColor},
            {"font", {{"name", theme.fontDetails.fontName}, {"version", theme.fontDetails.fontVersion}}}};
}

Language decodeLanguage(const json& object) {
    const std::string at = "language";
    Language language;
    language.type = enumValue(object, "type", at, languageTypeFromRaw, Language::LanguageType::none);
    language.layout = enumValue(object, "layout", at, layoutFromRaw, Language::Layout::leftToRight);
    const auto& languages = jr::array(object, "languages", at);
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const auto entry = "language.languages[" + std::to_string(i) + "]";
        language.languages.push_back(
            {text(languages[i], "code", entry), jr::flag(languages[i], "rtl", entry, false)});
    }
    if (auto code = jr::optionalText(object, "default", at)) {
        Language::LanguageInfo info{*code, false};
        for (const auto& offered : language.languages) {
            if (offered.languageCode == *code) info = offered;
        }
        language.defaultLanguage = info;
    }
    return language;
}

json encodeLanguage(const Language& language) {
    json languages = json::array();
    for (const auto& info : language.languages) {
        languages.push_back({{"code", info.languageCode}, {"rtl", info.isRightToLeft}});
    }
    json out = {{"type", raw(language.type)}, {"layout", raw(language.layout)}, {"languages", languages}};
    if (language.defaultLanguage) out["default"] = language.defaultLanguage->languageCode;
    return out;
}

Features decodeFeatures(const json& object) {
    Features features;
    const std::string at = "features";
    features.isOfflineEnabled = jr::flag(object, "offline", at, false);
    features.isNotificationEnabled = jr::flag(object, "notifications", at, false);
    features.isSearchEnabled = jr::flag(object, "search", at, true);
    features.isLumoEnabled = jr::flag(object, "lumo", at, false);
    return features;
}

json encodeFeatures(const Features& features) {
    return {{"offline", features.isOfflineEnabled},
            {"notifications", features.isNotificationEnabled},
            {"search", features.isSearchEnabled},
            {"lumo", features.isLumoEnabled}};
}

Application decodeApplication(const json& doc) {
    std::optional<EnvironmentProperty> environment;
    if (!doc.is_object()) fail("the document is not an object");
    if (auto rawEnvironment = jr::optionalText(doc, "environment", "")) {
        auto value = environmentFromRaw(*rawEnvironment);
        if (!value) fail("environment: unknown environment");
        environment = EnvironmentProperty{*value};
    }
    std::optional<ThemeInfo> theme;
    if (const auto* found = jr::optionalObject(doc, "theme", "")) theme = decodeTheme(*found);
    std::optional<Language> language;
    if (const auto* found = jr::optionalObject(doc, "language", "")) language = decodeLanguage(*found);
    std::optional<Features> features;
    if (const auto* found = jr::optionalObject(doc, "features", "")) features = decodeFeatures(*found);
    Application application(
        text(doc, "appOwnerName", ""), text(doc, "appLinkName", ""), jr::optionalText(doc, "appName", ""),
        jr::optionalText(doc, "backgroundColor", ""), jr::optionalText(doc, "foregroundColor", ""), theme,
        enumValue(doc, "layout", "", applicatioLayoutFromRaw, ApplicatioLayout::oneColumn), language,
        features, enumValue(doc, "appType", "", appTypeFromRaw, AppType::standard),
        jr::flag(doc, "isEditable", "", false), jr::flag(doc, "isOwner", "", false), environment);
    application.appIcon = jr::optionalText(doc, "appIcon", "");
    application.appIconType = byteValue(doc, "appIconType", "");
    application.launcherStyle = byteValue(doc, "launcherStyle", "");
    return application;
}

json encodeApplication(const Application& application) {
    json doc = {{"appOwnerName", application.appOwnerName},
                {"appLinkName", application.appLinkName},
                {"layout", raw(application.layout)},
                {"appType", raw(application.appType)},
                {"isEditable", application.isEditable},
                {"isOwner", application.isOwner}};
    if (application.appName) doc["appName"] = *application.appName;
    if (application.backgroundColor) doc["backgroundColor"] = *application.backgroundColor;
    if (application.foregroundColor) doc["foregroundColor"] = *application.foregroundColor;
    if (application.environmentProperty) {
        doc["environment"] = std::string(rawValue(application.environmentProperty->environment));
    }
    if (application.themeInfo) doc["theme"] = encodeTheme(*application.themeInfo);
    if (application.language) doc["language"] = encodeLanguage(*application.language);
    if (application.features) doc["features"] = encodeFeatures(*application.features);
    if (application.appIcon) doc["appIcon"] = *application.appIcon;
    if (application.appIconType != 0) doc["appIconType"] = application.appIconType;
    if (application.launcherStyle != 0) doc["launcherStyle"] = application.launcherStyle;
    return doc;
}

Component decodeComponent(const json& object, const std::shared_ptr<const Application>& shared,
                          const OptionalEnvironmentInfo& environmentInfo, const std::string& where) {
    jr::object(object, where);
    const Application& application = *shared;
    const std::string linkName = text(object, "linkName", where);
    Component component(shared, linkName, jr::optionalText(object, "displayName", where).value_or(linkName),
                        enumValue(object, "type", where, componentTypeFromRaw, ComponentType::empty),
                        jr::flag(object, "notifications", where, false),
                        application.themeInfo ? application.themeInfo->themeColour : ThemeColor::blue,
                        environmentInfo, jr::optionalText(object, "addRecordTitle", where),
                        jr::optionalText(object, "editRecordTitle", where));
    if (const auto* view = jr::optionalObject(object, "view", where)) {
        const auto at = jr::memberPath(where, "view");
        component.setViewProperty(ComponentViewProperty{
            jr::text(*view, "text", at), jr::flag(*view, "hidden", at, false), decodeIcon(*view, at)});
    }
    if (const auto* date = jr::find(object, "calendarDate")) {
        component.setCalendarInfo(CalendarComponentInfo{
            Foundation::Date{jr::numberValue(*date, jr::memberPath(where, "calendarDate"))}});
    }
    if (auto query = jr::optionalText(object, "queryString", where)) {
        component.setOpenUrlInfo(ComponentOpenUrlInfo(query, std::nullopt, std::nullopt, query, false));
    }
    return component;
}

json encodeComponent(const Component& component) {
    json out = {{"linkName", component.linkName()},
                {"displayName", component.displayName()},
                {"type", raw(component.type())},
                {"notifications", component.notificationEnabled()}};
    if (component.addRecordTitle()) out["addRecordTitle"] = *component.addRecordTitle();
    if (component.editRecordTitle()) out["editRecordTitle"] = *component.editRecordTitle();
    if (const auto& view = component.viewProperty()) {
        out["view"] = {{"text", view->text}, {"hidden", view->isHidden}, {"icon", encodeIcon(view->icon)}};
    }
    if (const auto& calendar = component.calendarInfo(); calendar && calendar->initialDate) {
        out["calendarDate"] = calendar->initialDate->timeIntervalSince1970;
    }
    if (auto info = component.openUrlInfo(); info && info->encodedQueryString) {
        out["queryString"] = *info->encodedQueryString;
    }
    return out;
}

// `owned`, when given, is `doc` itself, whose parts are freed as they are read.
SectionList decode(const json& doc, json* owned) {
    const auto application = std::make_shared<const Application>(decodeApplication(doc));
    const OptionalEnvironmentInfo environmentInfo = decodeEnvironmentInfo(doc);
    std::vector<Section> sections;
    const auto& list = jr::array(doc, "sections", "");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto at = "sections[" + std::to_string(i) + "]";
        const json& s = jr::object(list[i], at);
        std::vector<Component> components;
        const auto& entries = jr::array(s, "components", at);
        // A section without components reads an empty list of no document's.
        json* freed = owned && !entries.empty() ? &(*owned)["sections"][i]["components"] : nullptr;
        components.reserve(entries.size());
        for (std::size_t c = 0; c < entries.size(); ++c) {
            components.push_back(decodeComponent(entries[c], application, environmentInfo,
                                                 at + ".components[" + std::to_string(c) + "]"));
            // Its place stays, so the indexes of the errors further on hold.
            if (freed) (*freed)[c] = nullptr;
        }
        const std::string linkName = text(s, "linkName", at);
        sections.emplace_back(jr::optionalText(s, "displayName", at).value_or(linkName), linkName,
                              decodeIcon(s, at), jr::flag(s, "hidden", at, false), std::move(components));
    }
    return SectionList(*application, std::move(sections), environmentInfo,
                       jr::flag(doc, "isConnectionReferenced", "", false));
}

Base::Error decodingError(const std::string& what) {
    return Base::makeError<ResponseError>(ResponseError::Case::decodingFailed,
                                          "The application document is not valid: " + what);
}

// Refused before parsing: no walk of it meets more levels than the reader allows.
Base::Error tooDeep() {
    return Base::makeError<ResponseError>(
        ResponseError::Case::decodingFailed,
        "The application document nests deeper than " + std::to_string(jsonreading::kMaxDepth) + " levels.");
}

}  // namespace

Result<nlohmann::json> parseDocument(std::string_view text) {
    if (jsonreading::nesting(text) > jsonreading::kMaxDepth) return Base::makeUnexpected(tooDeep());
    // A NUL would end nlohmann's read early and leave what follows unread.
    if (text.find('\0') != std::string_view::npos)
        return Base::makeUnexpected(decodingError("it holds a NUL byte"));
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        return Base::makeUnexpected(decodingError(e.what()));
    }
}

std::string encodeSectionList(const SectionList& sectionList) {
    json doc = encodeApplication(sectionList.application());
    doc["environmentInfo"] = encodeEnvironmentInfo(sectionList.environmentInfo());
    doc["isConnectionReferenced"] = sectionList.isConnectionReferenced();
    json sections = json::array();
    for (const auto& section : sectionList.sections()) {
        json components = json::array();
        for (const auto& component : section.components) components.push_back(encodeComponent(component));
        sections.push_back({{"displayName", section.displayName},
                            {"linkName", section.sectionLinkName},
                            {"hidden", section.isHidden},
                            {"icon", encodeIcon(section.icon)},
                            {"components", components}});
    }
    doc["sections"] = sections;
    return doc.dump();
}

Result<SectionList> decodeSectionList(std::string_view text) {
    auto doc = parseDocument(text);
    if (!doc) return Base::makeUnexpected(doc.error());
    return decodeSectionListDocument(std::move(*doc));
}

namespace {

Result<SectionList> decodeDocument(const json& doc, json* owned) {
    try {
        return decode(doc, owned);
    } catch (const jr::Fault& fault) {
        return Base::makeUnexpected(decodingError(fault.what()));
    } catch (const json::exception& e) {
        return Base::makeUnexpected(decodingError(e.what()));
    }
}

}  // namespace

Result<SectionList> decodeSectionListDocument(const nlohmann::json& doc) {
    return decodeDocument(doc, nullptr);
}

Result<SectionList> decodeSectionListDocument(nlohmann::json&& doc) {
    return decodeDocument(doc, &doc);
}

Result<bool> decodeOfflineFlag(std::string_view text, std::string_view componentLinkName) {
    auto parsed = parseDocument(text);
    if (!parsed) return Base::makeUnexpected(parsed.error());
    try {
        const json& doc = *parsed;
        const auto& sections = jr::array(doc, "sections", "");
        for (std::size_t i = 0; i < sections.size(); ++i) {
            const auto at = "sections[" + std::to_string(i) + "]";
            const auto& components = jr::array(sections[i], "components", at);
            for (std::size_t c = 0; c < components.size(); ++c) {
                const auto where = at + ".components[" + std::to_string(c) + "]";
                if (jr::text(components[c], "linkName", where) == componentLinkName)
                    return jr::flag(components[c], "offline", where, false);
            }
        }
        return false;
    } catch (const jr::Fault& fault) {
        return Base::makeUnexpected(decodingError(fault.what()));
    } catch (const json::exception& e) {
        return Base::makeUnexpected(decodingError(e.what()));
    }
}

}  // namespace RIRavaRodidirov
