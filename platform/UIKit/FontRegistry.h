#pragma once
// Font files registered with the process, read through FreeType. Fonts are
// found again by PostScript name, full name or family name (any case).
// Registration lives for the process, like the platform's graphics-font
// registration; registering a font whose PostScript name is already known
// reports alreadyRegistered together with the names, so a caller who only
// needs the font available can carry on (see ensureRegistered). A file
// larger than any font is refused unread.

#include "Base/Expected.h"
#include "UIKit/UIFont.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace UIKit {

struct FontRegistrationError {
    enum class Code {
        fileNotFound = 101,
        insufficientPermissions = 102,
        unrecognizedFormat = 103,
        invalidFontData = 104,
        alreadyRegistered = 105,
        notRegistered = 201,
    };
    Code code = Code::invalidFontData;
    std::string message;
    // For alreadyRegistered: the names the font is known by.
    std::vector<std::string> postScriptNames;
    bool operator==(const FontRegistrationError&) const = default;
};

// One face of a registered file.
struct RegisteredFontFace {
    std::string postScriptName;
    std::string familyName;
    std::string styleName;
    std::string fullName;
    std::string path;  // empty when registered from memory
    long faceIndex = 0;
    UIFontWeight weight = UIFontWeight::regular;
    bool italic = false;
    bool monospaced = false;
    FontFaceMetrics metrics;
    // The file's bytes, shared with measurement backends.
    std::shared_ptr<const std::string> data;
};

class FontRegistry {
public:
    using Names = std::vector<std::string>;
    using Result = Base::Expected<Names, FontRegistrationError>;

    // Registers every face of the file; answers their PostScript names.
    static Result registerFont(const std::string& path);
    // The same for bytes in memory (a downloaded file); `label` names it in errors.
    static Result registerFontData(std::string bytes, std::string_view label = "data");
    // Like registerFont, but a font that is already registered counts as success.
    static Result ensureRegistered(const std::string& path);
    // Removes the faces of the file (or of the PostScript name).
    static Base::Expected<Base::Unit, FontRegistrationError> unregisterFont(
        const std::string& pathOrPostScriptName);

    static std::optional<RegisteredFontFace> face(std::string_view name);
    // The face of a family closest to a weight and slant.
    static std::optional<RegisteredFontFace> face(std::string_view family, UIFontWeight weight, bool italic);
    static std::vector<std::string> familyNames();
    static std::vector<std::string> fontNames(std::string_view family);
    static bool isRegistered(std::string_view postScriptName);

    // A font of a registered face at a size.
    static UIFont font(const RegisteredFontFace& face, CGFloat size);

    // How many font files were read whole so far (a file unchanged since it
    // was read, registered or refused, is not read again).
    static std::size_t fileReads();

    // Forgets every registration; for tests.
    static void resetForTesting();
};

}  // namespace UIKit
