// A markup page from the server or the page cache, read into the page's model.
#include "support/FuzzTarget.h"
#include "support/Gzip.h"

#include "OMLKit/NSXMLParser.h"

PLX_FUZZ_TARGET(markup_page) { (void)OMLKit::NSXMLParser::parsePage(plxfuzz::gunzipped(input)); }
