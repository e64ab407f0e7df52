// Addresses and queries from pages, links and hosts: a URL's text reads back as the same URL,
// a query's items set on components read back as the same items.
#include "support/FuzzTarget.h"

#include "Utilities/HostQueryString.h"

#include "Foundation/URL.h"
#include "Foundation/URLComponents.h"

PLX_FUZZ_TARGET(url_query) {
    using Foundation::URL;
    using Foundation::URLComponents;
    (void)plexora::HostQueryString::from(input);
    if (const auto url = URL::make(input)) {
        (void)url->host();
        (void)url->path();
        (void)url->pathComponents();
        (void)url->query();
        const auto again = URL::make(url->absoluteString());
        plxfuzz::check(again && again->absoluteString() == url->absoluteString(),
                       "a URL's text does not read back as the same URL");
        if (const auto base = URL::make("https://plexora.local/app/page?x=1")) (void)URL::make(input, *base);
    }
    const auto components = URLComponents::make(input);
    if (!components) return;
    const auto items = components->queryItems();
    if (const auto text = components->string()) {
        const auto again = URLComponents::make(*text);
        plxfuzz::check(again.has_value(), "components' text does not read back");
        plxfuzz::check(again->queryItems() == items, "query items change on a round trip");
    }
    if (items) {
        URLComponents rebuilt;
        rebuilt.setQueryItems(items);
        plxfuzz::check(rebuilt.queryItems() == items, "query items set do not read back");
    }
}
