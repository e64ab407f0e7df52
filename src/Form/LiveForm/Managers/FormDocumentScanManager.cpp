// The document camera and what its pages become. Text is read one page at
// a time on the recognition queue, each page leaving the run as it is
// taken, so at most one page's pixels are being read at once; a run starts
// from nothing, so a reused manager never mixes two scans. The form's
// loader shows while a text run lasts and is taken away however it ends.
#include "Form/LiveForm/Managers/FormFieldManagers.h"

#include "PluginController/Views/ActionLoadingProtocol.h"
#include "Utilities/Translator.h"

#include "RIRavaRodidirov/Plexora.h"

#include "Dispatch/DispatchQueue.h"
#include "Foundation/Data.h"
#include "PDFKit/PDFDocument.h"
#include "UIKit/UIImage.h"
#include "UIKit/UIImageData.h"
#include "Vision/VNRecognizeTextRequest.h"
#include "VisionKit/VNDocumentCameraViewController.h"

namespace plexora {

class FormDocumentScanManager::CameraDelegate : public VisionKit::VNDocumentCameraViewControllerDelegate {
public:
    explicit CameraDelegate(FormDocumentScanManager& manager) : m_manager(manager) {}
    void documentCameraViewControllerDidFinishWith(VisionKit::VNDocumentCameraViewController& camera,
                                                   const VisionKit::VNDocumentCameraScan& scan) override {
        std::vector<std::shared_ptr<UIKit::UIImage>> pages;
        for (std::size_t i = 0; i < scan.pageCount(); ++i) pages.push_back(scan.imageOfPage(i));
        m_manager.finished(camera, std::move(pages));
    }
    void documentCameraViewControllerDidCancel(VisionKit::VNDocumentCameraViewController& camera) override {
        camera.dismiss(true);
    }
    void documentCameraViewControllerDidFailWithError(VisionKit::VNDocumentCameraViewController& camera,
                                                      const Base::Error&) override {
        camera.dismiss(true);
    }

private:
    FormDocumentScanManager& m_manager;
};

struct FormDocumentScanManager::Reader {
    std::shared_ptr<Dispatch::DispatchQueue> queue =
        Dispatch::DispatchQueue::create("TextRecognitionQueue", Dispatch::DispatchQoS::userInitiated);
    // Made at the first page, then reused; touched only on the queue.
    std::unique_ptr<Vision::VNRecognizeTextRequest> request;
};

// One text run: its pages still to read, the text so far, the field it is
// for, and where its loader and its result go.
struct FormDocumentScanManager::Run {
    std::vector<std::shared_ptr<UIKit::UIImage>> pages;
    std::string text;
    FieldViewModel field;
    std::weak_ptr<UIKit::UIViewController> screen;
    std::weak_ptr<FormDocumentScanManagerDelegate> delegate;
};

FormDocumentScanManager::FormDocumentScanManager()
    : m_cameraDelegate(std::make_shared<CameraDelegate>(*this)), m_reader(std::make_shared<Reader>()) {}
FormDocumentScanManager::~FormDocumentScanManager() = default;

void FormDocumentScanManager::scan() {
    record("scan()");
    auto camera = std::make_shared<VisionKit::VNDocumentCameraViewController>();
    camera->setDelegate(m_cameraDelegate);
    presentScreen(camera);
}

void FormDocumentScanManager::finished(UIKit::UIViewController& camera,
                                       std::vector<std::shared_ptr<UIKit::UIImage>> pages) {
    if (type == Type::pdf) {
        std::weak_ptr<CameraDelegate> alive = m_cameraDelegate;
        camera.dismiss(true, [this, alive, pages = std::move(pages), field = viewModel] {
            if (alive.lock()) generatePdf(pages, field);
        });
        return;
    }
    auto run = std::make_shared<Run>(Run{std::move(pages), {}, viewModel, viewController, delegate});
    if (!run->pages.empty())
        if (auto screen = viewController.lock())
            if (auto* loading = dynamic_cast<ActionLoadingProtocol*>(screen.get()))
                loading->showActionLoader(KQLocalizedString("form.documentscanner.scanning"));
    recognizeText(m_reader, run);
    camera.dismiss(true);
}

void FormDocumentScanManager::recognizeText(std::weak_ptr<Reader> reader, std::shared_ptr<Run> run) {
    if (run->pages.empty()) return endRun(run, std::nullopt);
    UIKit::Bitmap page = run->pages.front() ? run->pages.front()->bitmap() : UIKit::Bitmap();
    if (page.empty()) return endRun(run, std::nullopt);
    run->pages.erase(run->pages.begin());
    auto owner = reader.lock();
    if (!owner) return endRun(run, std::nullopt);
    owner->queue->async([reader, run, page] {
        auto self = reader.lock();
        if (!self) return endRun(run, std::nullopt);
        if (!self->request) self->request = std::make_unique<Vision::VNRecognizeTextRequest>(nullptr);
        auto& request = *self->request;
        request.recognitionLevel = Vision::VNRequestTextRecognitionLevel::accurate;
        if (auto performed = Vision::VNImageRequestHandler(page).perform({&request}); !performed) {
            RIRavaRodidirov::printOnDebug("text recognition failed: " +
                                          performed.error()->localizedDescription());
            return endRun(run, std::nullopt);
        }
        if (!request.results()) return endRun(run, std::nullopt);
        std::string pageText;
        for (const auto& line : *request.results()) {
            const auto best = line.topCandidates(1);
            // A line without a reading ends the run without a result.
            if (best.empty()) return endRun(run, std::nullopt);
            pageText += best.front().string + "\n";
        }
        run->text += pageText;
        if (run->pages.empty()) return endRun(run, std::move(run->text));
        run->text += "\n";
        recognizeText(reader, run);
    });
}

void FormDocumentScanManager::endRun(const std::shared_ptr<Run>& run, std::optional<std::string> text) {
    Dispatch::DispatchQueue::main().async([run, text = std::move(text)] {
        if (auto screen = run->screen.lock())
            if (auto* loading = dynamic_cast<ActionLoadingProtocol*>(screen.get()))
                loading->hideActionLoader(true);
        if (!text || !run->field) return;
        if (auto owner = run->delegate.lock()) owner->scanned(*text, run->field);
    });
}

void FormDocumentScanManager::generatePdf(const std::vector<std::shared_ptr<UIKit::UIImage>>& pages,
                                          const FieldViewModel& field) {
    if (!field) return;
    PDFKit::PDFDocument document;
    for (const auto& page : pages) {
        if (!page) continue;
        // Each page at about 2 MB of JPEG; a page that will not shrink goes in as it is.
        std::shared_ptr<UIKit::UIImage> picture = page;
        if (auto data = compress(page.get(), kScannedPageSizeLimit))
            if (auto decoded = UIKit::imageWithData(Foundation::Data(std::move(*data)))) picture = decoded;
        // After the pages written so far: a page skipped takes no number.
        document.insert(PDFKit::PDFPage::withImage(picture), document.pageCount());
    }
    auto data = document.dataRepresentation();
    if (!data) return;
    if (auto owner = delegate.lock()) owner->scanned(data->vector(), field);
}

}  // namespace plexora
