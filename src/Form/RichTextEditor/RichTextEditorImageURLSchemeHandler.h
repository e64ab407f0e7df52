#pragma once
// Serves the editor page's "plexora-image" addresses, as the HTML pages do.

#include "Html/View/PlexoraImageWebViewSchemeHandler.h"

namespace plexora {

class RichTextEditorImageURLSchemeHandler final : public PlexoraImageWebViewSchemeHandler {
public:
    RichTextEditorImageURLSchemeHandler();
    ~RichTextEditorImageURLSchemeHandler() override;
};

}  // namespace plexora
