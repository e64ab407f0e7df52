#pragma once
// The values that cross between a web view and its page: script results,
// user scripts, frames, script messages and navigation actions.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace WebKit {

// A value a page script answered or posted, as the page's JSON form of it.
class JSValue {
public:
    enum class Type { undefined, null, boolean, number, string, object };

    JSValue() = default;
    // Undefined for text that is not JSON.
    static JSValue fromJSON(std::string_view json);
    static JSValue string(std::string text);
    static JSValue number(double value);

    Type type() const { return m_type; }
    bool isString() const { return m_type == Type::string; }
    bool isNumber() const { return m_type == Type::number; }
    std::optional<std::string> stringValue() const;
    std::optional<double> numberValue() const;
    std::optional<bool> boolValue() const;
    // The members of an object (not of an array); none for other values.
    std::optional<std::map<std::string, JSValue>> dictionary() const;
    const std::string& json() const { return m_json; }

private:
    Type m_type = Type::undefined;
    std::string m_json;
    // A string's own text: a long answer (a whole page) is read without parsing it again.
    std::string m_text;
};

enum class WKUserScriptInjectionTime { atDocumentStart, atDocumentEnd };

struct WKUserScript {
    std::string source;
    WKUserScriptInjectionTime injectionTime = WKUserScriptInjectionTime::atDocumentEnd;
    bool forMainFrameOnly = true;
};

// Which frame a message or navigation came from, as the engine saw it (never
// as the page claims).
struct WKFrameInfo {
    bool isMainFrame = false;
    std::string url;
};

struct WKScriptMessage {
    std::string name;
    JSValue body;
    WKFrameInfo frameInfo;
};

enum class WKNavigationType { linkActivated, formSubmitted, backForward, reload, formResubmitted, other };
enum class WKNavigationActionPolicy { cancel, allow };

struct WKNavigationAction {
    WKNavigationType navigationType = WKNavigationType::other;
    // Absent when the request has no URL.
    std::optional<std::string> url;
    WKFrameInfo sourceFrame;
    // The frame the navigation loads into; absent for a new window.
    std::optional<WKFrameInfo> targetFrame;
    // A person's tap on the main frame's own document led to it, as the
    // engine saw it: never a script's click, and never a tap inside a frame.
    bool userGesture = false;
};

}  // namespace WebKit
