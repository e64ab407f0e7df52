#include "RIRavaRodidirov/SectionListCoding.h"

#include "RIRavaRodidirov/JSONReading.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/SectionList.h"

#include <nlohmann/json.hpp>

namespace RIRavaRodidirov {
namespace {

using nlohmann::json;
using PlexoraError::ResponseError;

// Thrown inside decoding only; turned into a ResponseError at the boundary.
struct DecodingFailure {
    std::string what;
};

[[noreturn]] void fail(std::string what) { throw DecodingFailure{std::move(what)}; }

const json& require(const json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) fail(std::string("missing \"") + key + "\"");
    return object.at(key);
}

std::string text(const json& object, const char* key) {
    const json& value = require(object, key);
    if (!value.is_string()) fail(std::string("\"") + key + "\" is not text");
    return value.get<std::string>();
}

std::optional<std::string> optionalText(const json& object, const char* key) {
    if (!object.contains(key) || object.at(key).is_null()) return std::nullopt;
    return text(object, key);
}

bool flag(const json& object, const char* key, bool fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_boolean()) fail(std::string("\"") + key + "\" is not true or false");
    return value.get<bool>();
}

// A one-byte value; anything else is a coding fault.
unsigned char byteValue(const json& object, const char* key) {
    if (!object.contains(key)) return 0;
    const json& value = object.at(key);
    if (!value.is_number_integer()) fail(std::string("\"") + key + "\" is not a whole number");
    const auto raw = value.get<long long>();
    if (raw < 0 || raw > 255) fail(std::string("\"") + key + "\" is out of range");
    return static_cast<unsigned char>(raw);
}

template <class E>
E enumValue(const json& object, const char* key, std::optional<E> (*fromRaw)(int), E fallback) {
    if (!object.contains(key)) return fallback;
    const json& value = object.at(key);
    if (!value.is_number_integer()) fail(std::string("\"") + key + "\" is not a whole number");
    auto result = fromRaw(value.get<int>());
    if (!result) fail(std::string("\"") + key + "\" is out of range");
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
    if (!object.contains("environmentInfo") || object.at("environmentInfo").is_null()) return std::nullopt;
    const json& info = object.at("environmentInfo");
    auto environment = environmentFromRaw(text(info, "environment"));
    if (!environment) fail("unknown environment");
    return EnvironmentInfo{*environment, optionalText(info, "userID")};
}

json encodeEnvironmentInfo(const OptionalEnvironmentInfo& info) {
    if (!info) return nullptr;
    json out = {{"environment", std::string(rawValue(info->environment))}};
    if (info->userID) out["userID"] = *info->userID;
    return out;
}

ComponentIcon decodeIcon(const json& object) {
    if (!object.contains("icon") || object.at("icon").is_null()) return ComponentIcon::none();
    const json& icon = object.at("icon");
    if (icon.contains("glyph")) return ComponentIcon::text(text(icon, "glyph"));
    return ComponentIcon::icon(Icon{enumValue(icon, "kind", iconKindFromRaw, Icon::Kind::outline), text(icon, "name")});
}

json encodeIcon(const ComponentIcon& icon) {
    if (const auto* value = icon.iconValue()) return {{"name", value->text}, {"kind", raw(value->kind)}};
    if (const auto* glyph = icon.textValue()) return {{"glyph", *glyph}};
    return nullptr;
}

ThemeInfo decodeTheme(const json& theme) {
    FontDetails font;
    if (theme.contains("font")) {
        const json& f = theme.at("font");
        font = FontDetails(optionalText(f, "name").value_or(""), optionalText(f, "version").value_or(""));
    }
    return ThemeInfo(enumValue(theme, "themeColour", themeColorFromRaw, ThemeColor::blue),
                     enumValue(theme, "style", styleFromRaw, ThemeInfo::Style::light),
                     flag(theme, "isCustomColorEnabled", false), optionalText(theme, "brandColor").value_or(""),
                     optionalText(theme, "darkModeColor").value_or(""),
                     optionalText(theme, "brandModeFontColor").value_or(""),
                     optionalText(theme, "darkModeFontColor").value_or(""), font);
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
    Language language;
    language.type = enumValue(object, "type", languageTypeFromRaw, Language::LanguageType::none);
    language.layout = enumValue(object, "layout", layoutFromRaw, Language::Layout::leftToRight);
    if (object.contains("languages")) {
        for (const json& entry : object.at("languages")) {
            language.languages.push_back({text(entry, "code"), flag(entry, "rtl", false)});
        }
    }
    if (auto code = optionalText(object, "default")) {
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
    features.isOfflineEnabled = flag(object, "offline", false);
    features.isNotificationEnabled = flag(object, "notifications", false);
    features.isSearchEnabled = flag(object, "search", true);
    features.isLumoEnabled = flag(object, "lumo", false);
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
    if (auto rawEnvironment = optionalText(doc, "environment")) {
        auto value = environmentFromRaw(*rawEnvironment);
        if (!value) fail("unknown environment");
        environment = EnvironmentProperty{*value};
    }
    std::optional<ThemeInfo> theme;
    if (doc.contains("theme")) theme = decodeTheme(doc.at("theme"));
    std::optional<Language> language;
    if (doc.contains("language")) language = decodeLanguage(doc.at("language"));
    std::optional<Features> features;
    if (doc.contains("features")) features = decodeFeatures(doc.at("features"));
    Application application(text(doc, "appOwnerName"), text(doc, "appLinkName"), optionalText(doc, "appName"),
                            optionalText(doc, "backgroundColor"), optionalText(doc, "foregroundColor"), theme,
                            enumValue(doc, "layout", applicatioLayoutFromRaw, ApplicatioLayout::oneColumn),
                            language, features, enumValue(doc, "appType", appTypeFromRaw, AppType::standard),
                            flag(doc, "isEditable", false), flag(doc, "isOwner", false), environment);
    application.appIcon = optionalText(doc, "appIcon");
    application.appIconType = byteValue(doc, "appIconType");
    application.launcherStyle = byteValue(doc, "launcherStyle");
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

Component decodeComponent(const json& object, const Application& application,
                          const OptionalEnvironmentInfo& environmentInfo) {
    const std::string linkName = text(object, "linkName");
    Component component(application, linkName, optionalText(object, "displayName").value_or(linkName),
                        enumValue(object, "type", componentTypeFromRaw, ComponentType::empty),
                        flag(object, "notifications", false),
                        application.themeInfo ? application.themeInfo->themeColour : ThemeColor::blue,
                        environmentInfo, optionalText(object, "addRecordTitle"), optionalText(object, "editRecordTitle"));
    if (object.contains("view") && !object.at("view").is_null()) {
        const json& view = object.at("view");
        component.setViewProperty(
            ComponentViewProperty{optionalText(view, "text").value_or(""), flag(view, "hidden", false), decodeIcon(view)});
    }
    if (object.contains("calendarDate")) {
        const json& date = object.at("calendarDate");
        if (!date.is_number()) fail("\"calendarDate\" is not a number");
        component.setCalendarInfo(CalendarComponentInfo{Foundation::Date{date.get<double>()}});
    }
    if (auto query = optionalText(object, "queryString")) {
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

SectionList decode(const json& doc) {
    const Application application = decodeApplication(doc);
    const OptionalEnvironmentInfo environmentInfo = decodeEnvironmentInfo(doc);
    std::vector<Section> sections;
    if (doc.contains("sections")) {
        for (const json& s : doc.at("sections")) {
            std::vector<Component> components;
            if (s.contains("components")) {
                for (const json& c : s.at("components")) components.push_back(decodeComponent(c, application, environmentInfo));
            }
            const std::string linkName = text(s, "linkName");
            sections.emplace_back(optionalText(s, "displayName").value_or(linkName), linkName, decodeIcon(s),
                                  flag(s, "hidden", false), std::move(components));
        }
    }
    return SectionList(application, std::move(sections), environmentInfo, flag(doc, "isConnectionReferenced", false));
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
    if (jsonreading::nesting(text) > jsonreading::kMaxDepth) return Base::makeUnexpected(tooDeep());
    try {
        return decode(json::parse(text));
    } catch (const DecodingFailure& failure) {
        return Base::makeUnexpected(decodingError(failure.what));
    } catch (const json::exception& e) {
        return Base::makeUnexpected(decodingError(e.what()));
    }
}

Result<bool> decodeOfflineFlag(std::string_view text, std::string_view componentLinkName) {
    if (jsonreading::nesting(text) > jsonreading::kMaxDepth) return Base::makeUnexpected(tooDeep());
    try {
        const json doc = json::parse(text);
        if (doc.contains("sections")) {
            for (const json& s : doc.at("sections")) {
                if (!s.contains("components")) continue;
                for (const json& c : s.at("components")) {
                    if (c.value("linkName", "") == componentLinkName) return flag(c, "offline", false);
                }
            }
        }
        return false;
    } catch (const DecodingFailure& failure) {
        return Base::makeUnexpected(decodingError(failure.what));
    } catch (const json::exception& e) {
        return Base::makeUnexpected(decodingError(e.what()));
    }
}

}  // namespace RIRavaRodidirov
