/*
 * Reads lines of text out of a bitmap with Tesseract. The handler runs its requests one after
 * another on the same picture; a run turns the picture to grey, lets the request's engine
 * recognize it and turns each line that is not blank into an observation with a single candidate.
 * A null error stands for success throughout. The engine outlives the run, so running the same
 * request again skips the model load.
 */
#include "Vision/VNRecognizeTextRequest.h"

#include <cairo.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace Vision {

std::vector<VNRecognizedText> VNRecognizedTextObservation::topCandidates(
    std::size_t maxCandidateCount) const {
    // The count is clamped to what is there: asking for 5 of 1 candidates gives 1, and asking for
    // 0 gives an empty list.
    return {m_candidates.begin(),
            m_candidates.begin() + std::ptrdiff_t(std::min(maxCandidateCount, m_candidates.size()))};
}

// One engine per request, made at its first run and kept: loading the
// language model is the slow part.
struct VNRecognizeTextRequest::Engine {
    tesseract::TessBaseAPI api;
    // Set only once Init has succeeded, so a run after a failed Init tries it again, and the
    // destructor calls End only on an initialized engine.
    bool ready = false;
};

VNRecognizeTextRequest::VNRecognizeTextRequest(CompletionHandler completionHandler)
    : m_completionHandler(std::move(completionHandler)) {}
VNRecognizeTextRequest::~VNRecognizeTextRequest() {
    if (m_engine && m_engine->ready) m_engine->api.End();
}

namespace {

// The picture as 8-bit grey over white.
std::vector<std::uint8_t> greyPixels(const UIKit::Bitmap& picture) {
    cairo_surface_t* surface = picture.surface();
    // Cairo may still hold drawing back; the flush completes it before the pixels are read
    // directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<std::uint8_t> grey(std::size_t(picture.width) * std::size_t(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        // The stride counts bytes and may be more than four times the width, so the row is found
        // before the cast to pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        for (int x = 0; x < picture.width; ++x) {
            const std::uint32_t p = row[x];
            // Premultiplied: the missing cover is white.
            const unsigned a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // The weights add up to 1000, so opaque white stays 255. Black at alpha 128 gives 0 +
            // 127 = 127, and a fully transparent pixel gives 255.
            const unsigned lum = (r * 299 + g * 587 + b * 114) / 1000 + (255 - a);
            grey[std::size_t(y) * std::size_t(picture.width) + std::size_t(x)] =
                std::uint8_t(std::min(lum, 255u));
        }
    }
    return grey;
}

}  // namespace

Base::Error VNRecognizeTextRequest::run(const UIKit::Bitmap& picture) {
    // Cleared first, so that each failing return below leaves no results of an earlier run behind.
    m_results.reset();
    if (picture.empty() || !picture.surface() ||
        cairo_image_surface_get_format(picture.surface()) != CAIRO_FORMAT_ARGB32)
        return Base::makeError<Base::GenericError>("The picture has no pixels to read");
    if (!m_engine) m_engine = std::make_unique<Engine>();
    tesseract::TessBaseAPI& api = m_engine->api;
    if (!m_engine->ready) {
        if (api.Init(nullptr, "eng") != 0)
            return Base::makeError<Base::GenericError>("No text model is installed");
        api.SetVariable("debug_file", "/dev/null");
        api.SetPageSegMode(tesseract::PSM_AUTO);
        m_engine->ready = true;
    }
    const auto grey = greyPixels(picture);
    // One byte a pixel, and the rows of the grey buffer have no padding, so its line length is the
    // width.
    api.SetImage(grey.data(), picture.width, picture.height, 1, picture.width);
    api.SetSourceResolution(150);
    if (api.Recognize(nullptr) != 0) {
        api.Clear();
        return Base::makeError<Base::GenericError>("The text could not be read");
    }
    std::vector<VNRecognizedTextObservation> lines;
    std::unique_ptr<tesseract::ResultIterator> line(api.GetIterator());
    if (line) {
        do {
            std::unique_ptr<char[]> text(line->GetUTF8Text(tesseract::RIL_TEXTLINE));
            // In a do-while loop, continue goes to the condition, so a skipped line still moves
            // the iterator on.
            if (!text) continue;
            std::string reading(text.get());
            while (!reading.empty() && std::isspace(static_cast<unsigned char>(reading.back())))
                reading.pop_back();
            if (reading.empty()) continue;
            // Tesseract gives a percentage: 87 becomes 0.87.
            const float confidence =
                std::clamp(line->Confidence(tesseract::RIL_TEXTLINE) / 100.0f, 0.0f, 1.0f);
            lines.emplace_back(std::vector<VNRecognizedText>{{std::move(reading), confidence}});
        } while (line->Next(tesseract::RIL_TEXTLINE));
    }
    api.Clear();
    m_results = std::move(lines);
    return nullptr;
}

Base::Expected<Base::Unit, Base::Error> VNImageRequestHandler::perform(
    const std::vector<VNRecognizeTextRequest*>& requests) {
    Base::Error first;
    for (VNRecognizeTextRequest* request : requests) {
        Base::Error error = request->run(m_picture);
        // The completion hears of failures as well as successes, and a failed request does not
        // stop the ones after it.
        if (request->m_completionHandler) request->m_completionHandler(*request, error);
        if (error && !first) first = error;
    }
    if (first) return Base::makeUnexpected(first);
    return Base::Unit{};
}

}  // namespace Vision
