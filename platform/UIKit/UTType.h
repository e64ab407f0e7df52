#pragma once
// Uniform type identifiers of the kinds of items the stand-ins exchange
// (picked, dragged and dropped), and which kind lies under which.

#include <string>

namespace UIKit {

inline constexpr const char* kUTTypeImage = "public.image";
inline constexpr const char* kUTTypeJPEG = "public.jpeg";
inline constexpr const char* kUTTypePNG = "public.png";
inline constexpr const char* kUTTypeVCard = "public.vcard";
inline constexpr const char* kUTTypeMovie = "public.movie";
inline constexpr const char* kUTTypeVideo = "public.video";
inline constexpr const char* kUTTypeMPEG4 = "public.mpeg-4";
inline constexpr const char* kUTTypeQuickTimeMovie = "com.apple.quicktime-movie";
inline constexpr const char* kUTTypePDF = "com.adobe.pdf";
inline constexpr const char* kUTTypeAudio = "public.audio";
inline constexpr const char* kUTTypeMPEG4Audio = "public.mpeg-4-audio";
inline constexpr const char* kUTTypeFileURL = "public.file-url";
inline constexpr const char* kUTTypePlainText = "public.plain-text";

// Whether an item of `type` is also of `conformsTo`: the same type, or one
// of the known kinds under it (a JPEG is an image, an MPEG-4 a movie).
bool UTTypeConformsTo(const std::string& type, const std::string& conformsTo);

}  // namespace UIKit
