/*
 * Turns a web view's content into a PDF file in the documents directory and passes its path on.
 * generatePDF settles the file name, asks the web view for the data and writes it in the callback,
 * ending in a path or an error. printPDF builds on it, while presentFailure and presentPreview
 * show an outcome on the screen they are given.
 */
#include "Html/PDFGenerator.h"

#include "Report/DetailView/FilePreview/PreviewItem.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"
#include "RIRavaRodidirov/Report/Cacher.h"

#include "Base/Error.h"
#include "Foundation/Data.h"
#include "Foundation/FileManager.h"
#include "Foundation/URL.h"
#include "QuickLook/QLPreviewController.h"
#include "UIKit/UIAlertAction.h"
#include "UIKit/UIAlertController.h"
#include "UIKit/UIPrintInteractionController.h"
#include "UIKit/UIViewController.h"
#include "WebKit/WKWebView.h"

namespace plexora {

// Returns the name without extension, or none when it is missing, empty, starts with a dot, or
// holds a separator or "..", so the result can't point outside the folder it is joined to. Even
// "a..b" is refused.
std::optional<std::string> PDFGenerator::plainFileName(const std::optional<std::string>& fileName) {
    if (!fileName || fileName->empty() || fileName->front() == '.' ||
        fileName->find('/') != std::string::npos || fileName->find('\\') != std::string::npos ||
        fileName->find("..") != std::string::npos)
        return std::nullopt;
    // The one cleaning of a file name from a value drops what would make the name
    // show as another (a control or format character); a name of nothing else is none.
    const std::string extension = ".pdf";
    // The extension is added for the cleaning and cut off again: "report" goes in as "report.pdf",
    // ten characters, and is resized to six. If only ".pdf" is left, there is no name. The leading
    // dot is tested again because dropping a character can expose one.
    auto name = RIRavaRodidirov::Cacher::safeFileName(*fileName + extension, "");
    if (name.size() <= extension.size() || name.front() == '.') return std::nullopt;
    name.resize(name.size() - extension.size());
    return name;
}

// Missing and refused names share "file", so such an export replaces the one before it.
std::string PDFGenerator::safeFileName(const std::optional<std::string>& fileName) {
    return plainFileName(fileName).value_or("file");
}

// 825 points high, not A4's 841.8: the sheet the page's PDFs have always had.
const WebKit::PDFPaper PDFGenerator::paper{595.2, 825.0};

void PDFGenerator::generatePDF(WebKit::WKWebView& webView, const std::optional<std::string>& fileName,
                               Completion completion) {
    // Built before the request and captured by value, because the callback may run after the
    // caller's fileName is gone.
    const std::string name = safeFileName(fileName) + ".pdf";
    webView.createPDF(paper, [name, completion = std::move(completion)](
                                 Base::Expected<Foundation::Data, Base::Error> pdf) mutable {
        // Each path through the callback calls the completion once and then ends, so a failure
        // never reaches the later steps.
        if (!pdf) return completion(Base::makeUnexpected(pdf.error()));
        const auto& files = Foundation::FileManager::defaultManager();
        const std::string folder = files.documentsDirectory();
        if (folder.empty() || !files.createDirectory(folder)) {
            return completion(Base::makeUnexpected(
                Base::makeError<Base::GenericError>("Error getting user's document directory.")));
        }
        const std::string path = folder + "/" + name;
        // The atomic write keeps a half-written PDF from appearing under the final path.
        if (!files.writeAtomically(path, *pdf)) {
            return completion(
                Base::makeUnexpected(Base::makeError<Base::GenericError>("Error writing PDF data to file.")));
        }
        RIRavaRodidirov::printOnDebug(path);
        completion(path);
    });
}

std::shared_ptr<QuickLook::QLPreviewItem> PDFGenerator::previewItem(const std::string& filePath) {
    return std::make_shared<PreviewItem>(std::nullopt, Foundation::URL::fileURLWithPath(filePath));
}

void PDFGenerator::printPDF(WebKit::WKWebView& webView) {
    generatePDF(webView, std::nullopt, [](Base::Expected<std::string, Base::Error> path) {
        if (!path) return;
        auto& printer = UIKit::UIPrintInteractionController::shared();
        printer.setPrintingItem(Foundation::URL::fileURLWithPath(*path));
        printer.setShowsPageRange(true);
        printer.present(true);
    });
}

void PDFGenerator::presentFailure(UIKit::UIViewController& screen, const Base::Error& error,
                                  Base::UniqueFunction<void()> shown) {
    // The error itself may be null; a general message then stands in.
    auto alert = UIKit::UIViewController::make<UIKit::UIAlertController>(
        std::nullopt, error ? error->localizedDescription() : std::string("Error writing PDF data to file."),
        UIKit::UIAlertControllerStyle::alert);
    alert->addAction(std::make_shared<UIKit::UIAlertAction>(KQLocalizedString("ui.label.done"),
                                                            UIKit::UIAlertActionStyle::default_, nullptr));
    // The move-only callback sits behind a shared pointer so that the lambda holding it can be
    // copied. It runs once the alert is up, not when it is dismissed, and may be empty.
    auto done = std::make_shared<Base::UniqueFunction<void()>>(std::move(shown));
    screen.present(alert, true, [done] {
        if (*done) (*done)();
    });
}

void PDFGenerator::presentPreview(UIKit::UIViewController& screen,
                                  std::weak_ptr<QuickLook::QLPreviewControllerDataSource> source) {
    auto preview = UIKit::UIViewController::make<QuickLook::QLPreviewController>();
    // The source is passed on weakly, so the caller must keep it alive while the preview is
    // showing.
    preview->setDataSource(std::move(source));
    preview->setModalPresentationStyle(UIKit::UIModalPresentationStyle::fullScreen);
    screen.present(preview, true);
}

}  // namespace plexora
