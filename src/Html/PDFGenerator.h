#pragma once
// Makes a PDF of a web view's document in the user's Documents folder:
// "file.pdf", or the given name followed by ".pdf". The name is one file
// name inside that folder: a name with a path separator, a parent-folder
// reference or a control character, one starting with a dot, or an empty
// one, becomes "file"; a long one is shortened to what the file system
// takes. A new file replaces one of the same name.

#include "UIKit/Forward.h"
#include "WebKit/WebEngine.h"

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Base/UniqueFunction.h"

#include <memory>
#include <optional>
#include <string>

namespace QuickLook {
class QLPreviewControllerDataSource;
class QLPreviewItem;
}
namespace WebKit {
class WKWebView;
}

namespace plexora {

class PDFGenerator {
public:
    PDFGenerator() = delete;
    using Completion = Base::UniqueFunction<void(Base::Expected<std::string, Base::Error>)>;

    // The completion hears the file's path, or why none was written.
    static void generatePDF(WebKit::WKWebView& webView, const std::optional<std::string>& fileName,
                            Completion completion);
    // Prints the document's PDF ("file.pdf") with the page-range control;
    // nothing when none was written.
    static void printPDF(WebKit::WKWebView& webView);
    static std::string safeFileName(const std::optional<std::string>& fileName);
    // The name as a plain file name that takes ".pdf", cleaned as every file
    // name from a value is (Cacher::safeFileName: no control or format
    // character, bytes that are not UTF-8 made U+FFFD, cut at a character's
    // end to fit), or none when it is no plain file name (a path, or nothing
    // once cleaned).
    static std::optional<std::string> plainFileName(const std::optional<std::string>& fileName);
    // A written file as the file viewer's one item, titled with its name.
    static std::shared_ptr<QuickLook::QLPreviewItem> previewItem(const std::string& filePath);
    // The file viewer, full screen over the screen, its file from the source.
    static void presentPreview(UIKit::UIViewController& screen,
                               std::weak_ptr<QuickLook::QLPreviewControllerDataSource> source);
    // A PDF that could not be made or written, said in an alert over the
    // screen (never a preview); shown runs once the alert is up.
    static void presentFailure(UIKit::UIViewController& screen, const Base::Error& error,
                               Base::UniqueFunction<void()> shown = nullptr);
    // No margins: the printable area is the whole sheet.
    static const WebKit::PDFPaper paper;
};

}  // namespace plexora
