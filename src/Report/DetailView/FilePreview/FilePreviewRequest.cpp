/*
 * Decides what to preview for a tapped file value, as a pure choice from the column, the record
 * and the files in the cache. Two early returns cover files shown alone; what remains builds a
 * gallery by walking the record's values, with localFileURL turning each cached location into a
 * URL.
 */
#include "Report/DetailView/FilePreview/FilePreviewRequest.h"

#include "RIRavaRodidirov/Report/Cacher.h"
#include "RIRavaRodidirov/Report/ReportRecord.h"

namespace plexora {

namespace RR = RIRavaRodidirov;

std::optional<Foundation::URL> localFileURL(const std::string& pathOrUrl) {
    if (pathOrUrl.empty()) return std::nullopt;
    if (pathOrUrl.front() == '/') return Foundation::URL::fileURLWithPath(pathOrUrl);
    auto url = Foundation::URL::make(pathOrUrl);
    if (url && url->scheme()) return url;
    return Foundation::URL::fileURLWithPath(pathOrUrl);
}

std::optional<FilePreviewRequest> filePreviewRequest(const Foundation::URL& url, const RR::Column& column,
                                                     const RR::Reports::Record* record) {
    const int type = RR::rawValue(column.type);
    // A column that says nothing about downloads counts as allowing them.
    const bool allowed = column.allowDownload.value_or(true);
    // Image columns are let through even when download is forbidden, since the gallery can switch
    // off sharing as a whole.
    if (!allowed && type != RR::imageColumnType) {
        return FilePreviewRequest{.urls = {url},
                                  .names = {column.displayName},
                                  .downloadPermission = false,
                                  .disableDarkMode = type == lightPreviewColumnType};
    }
    if (type == lightPreviewColumnType) {
        return FilePreviewRequest{.urls = {url},
                                  .names = {column.displayName},
                                  .downloadPermission = allowed,
                                  .disableDarkMode = true};
    }
    // Only the gallery needs the record; the single previews above work without one.
    if (!record) return std::nullopt;
    FilePreviewRequest gallery;
    gallery.single = false;
    gallery.current = url;
    for (const auto& value : record->values) {
        const auto* file = value.value.get<RR::Reports::FileValue>();
        // Files of the light-only type stay out, because disableDarkMode applies to a whole
        // request and not to one file.
        if (!file || RR::rawValue(value.column->type) == lightPreviewColumnType) continue;
        const bool fileAllowed = value.column->allowDownload.value_or(true);
        // An image column's gallery takes files that may not be downloaded;
        // then none of the gallery may be shared.
        if (!fileAllowed && type != RR::imageColumnType) continue;
        const auto local = RR::Cacher::shared().fileUrl(file->url);
        const auto localUrl = local ? localFileURL(*local) : std::nullopt;
        // A file without a cached location is left out, not fetched.
        if (!localUrl) continue;
        // URL and name are added together, so that both lists keep matching by index.
        gallery.urls.push_back(*localUrl);
        gallery.names.push_back(value.column->displayName);
        // Only ever switched off, so one restricted file decides for the whole gallery, whatever
        // its place in the record.
        if (!fileAllowed) gallery.downloadPermission = false;
    }
    // Returned even when no file qualified, so urls may be empty here.
    return gallery;
}

}  // namespace plexora
