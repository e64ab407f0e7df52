/*
 * Default construction and destruction, which leave all the serving to the base class.
 */
#include "Form/RichTextEditor/RichTextEditorImageURLSchemeHandler.h"

namespace plexora {

RichTextEditorImageURLSchemeHandler::RichTextEditorImageURLSchemeHandler() = default;
RichTextEditorImageURLSchemeHandler::~RichTextEditorImageURLSchemeHandler() = default;

}  // namespace plexora
