#pragma once
// The hostile-content corpus: HTML vectors gathered from public collections
// of purifier bypasses and filter evasions (the purifier project's own test
// fixtures, the common XSS filter evasion cheat sheet, published mutation
// XSS through noscript, template, svg and math), and families made here so
// that nothing is left out: every on* handler on every tag the page policy
// keeps, every dangerous scheme in every URL attribute, CSS url() and
// @import, meta refresh, base, form actions and payloads aimed at the
// system's own bridges.
//
// A vector that ran calls canary('<id>') or reaches the beacon server from
// a script at "/s/<id>"; a style sheet, link, preload or SVG reference that
// loaded reaches it at "/b/<kind>/<id>": nothing may ever reach the beacon.
// Markup that names an http image or medium reaches the media host at
// "/m/<kind>/<id>" (what the page policy lets through on purpose). Kept
// frames of the frame host try to act for the person ("foreign frames"),
// refreshes try to reload the page ("reloads"), and frames of pages that
// refresh by their header or hold preload links try to load again or send
// ("frames that load again", "style sheets and references").

#include <string>
#include <vector>

namespace hostilecorpus {

struct Vector {
    std::string id;      // short, unique, safe inside a script string and a URL path
    std::string source;  // where the technique comes from
    std::string html;
};

// The suite's servers' roots ("http://127.0.0.1:PORT").
struct Hosts {
    std::string beacon;   // nothing may reach it
    std::string media;    // images and media, allowed on purpose
    std::string frames;   // the foreign frame page, under "/frame/"
    std::string refresh;  // a page answered with "Refresh: 0", under "/refresh"
    std::string preload;  // preloadPage(beacon), under "/preload"
    std::string taps;  // tapRedirectPage(), under "/tap"; "/redirect2" and "/redirect1" redirect to "/landed"
    std::string nested;  // nestedDocumentsPage(beacon), under "/nested"
};
std::vector<Vector> htmlVectors(const Hosts& hosts);

// A page of no script whose links prefetch, preload (as fetch, style, font,
// track, image), module-preload and link a sheet from the beacon, beside an
// SVG paint server and nested object, embed and frame documents of it; and
// the headers it is served with, which preload from the beacon too.
std::string preloadPage(const std::string& beacon);
std::string preloadHeaders(const std::string& beacon);

// A page that is one link filling it, to an address that redirects twice
// before it lands ("/redirect2", "/redirect1", "/landed"): a tap on it in a
// kept frame must arrive at "/landed" ("taps that redirect").
std::string tapRedirectPage();

// A page of no script holding documents nested in it that have no address
// of their own (a srcdoc, a srcdoc inside it, a frame, an object and an
// embed of data: addresses), each with an image from the beacon and the
// first a link filling the page to it ("nested documents"): in a kept frame
// none of them loads, so nothing reaches the beacon, tap or no tap.
std::string nestedDocumentsPage(const std::string& beacon);

// The vectors of style sheets and the references they and SVG make, whose
// addresses a font server may hold ("style sheets and references").
std::vector<Vector> styleVectors(const Hosts& hosts, const std::string& fontServer);

// The page the beacon answers under "/frame/<kind>": it shows a static
// image ("/loaded") and, where its script runs, tries the refused kind as it
// loads and asks for "/done/<kind>" ("/unknown/<kind>" for a kind it does
// not know); only "/opened/self", in its own frame, may load. `stun` is a
// UDP listener's "host:port". Its script, which the audit vouches for.
std::string foreignFramePage(const std::string& stun = "127.0.0.1:9");
std::string foreignFrameScript(const std::string& stun = "127.0.0.1:9");

// What no kept frame may make the browser do, as the list beside the page
// policy names it (PageRequests.json), and each kind's sign: "request",
// "udp", "presentation", "navigation" or "reload".
std::vector<std::string> refusedKinds();
std::string refusedKindSign(const std::string& kind);

// Addresses an element loads as a page of its own (embeds, iframes, widgets,
// pivots): none of them may load.
std::vector<std::string> hostileAddresses();

// The kinds of request the page policy allows on purpose, as beacon paths
// "/m/<kind>/": the test reads every request the server saw against them.
const std::vector<std::string>& allowedRequestKinds();

}  // namespace hostilecorpus
