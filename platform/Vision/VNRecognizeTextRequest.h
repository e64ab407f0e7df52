#pragma once
// On-device text recognition: a request that finds the lines of text in a
// picture, each with its candidate readings best first, run on a picture by
// an image request handler. Recognition is Tesseract's (English), behind
// this header.

#include "Base/Error.h"
#include "Base/Expected.h"

#include "UIKit/CGContext.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Vision {

struct VNRecognizedText {
    std::string string;
    float confidence = 0;  // 0 … 1
};

// One line of text.
class VNRecognizedTextObservation {
public:
    explicit VNRecognizedTextObservation(std::vector<VNRecognizedText> candidates)
        : m_candidates(std::move(candidates)) {}
    // At most that many readings, best first.
    std::vector<VNRecognizedText> topCandidates(std::size_t maxCandidateCount) const;

private:
    std::vector<VNRecognizedText> m_candidates;
};

enum class VNRequestTextRecognitionLevel : unsigned char { accurate = 0, fast = 1 };

class VNImageRequestHandler;

class VNRecognizeTextRequest {
public:
    using CompletionHandler = std::function<void(VNRecognizeTextRequest& request, const Base::Error& error)>;
    explicit VNRecognizeTextRequest(CompletionHandler completionHandler);
    ~VNRecognizeTextRequest();
    VNRecognizeTextRequest(const VNRecognizeTextRequest&) = delete;
    VNRecognizeTextRequest& operator=(const VNRecognizeTextRequest&) = delete;

    VNRequestTextRecognitionLevel recognitionLevel = VNRequestTextRecognitionLevel::accurate;
    // The lines of the last run in reading order; none before a run and
    // after a failed one. A picture without text gives an empty list.
    const std::optional<std::vector<VNRecognizedTextObservation>>& results() const { return m_results; }

private:
    friend class VNImageRequestHandler;
    struct Engine;
    Base::Error run(const UIKit::Bitmap& picture);

    CompletionHandler m_completionHandler;
    std::optional<std::vector<VNRecognizedTextObservation>> m_results;
    std::unique_ptr<Engine> m_engine;
};

class VNImageRequestHandler {
public:
    explicit VNImageRequestHandler(UIKit::Bitmap picture) : m_picture(std::move(picture)) {}
    // Runs each request on the picture, calling each one's completion
    // before it returns; the first failure, if any.
    Base::Expected<Base::Unit, Base::Error> perform(const std::vector<VNRecognizeTextRequest*>& requests);

private:
    UIKit::Bitmap m_picture;
};

}  // namespace Vision
