// The editor page's script object. The host calls RE.* functions; the page
// queues commands for the host and signals by navigating to "re-callback://",
// after which the host pulls the queue with RE.getCommandQueue().
"use strict";

var RE = {};

RE.editor = document.getElementById("editor");
RE.commandQueue = [];
RE.signalPending = false;
RE.savedRange = null;

// --- Talking to the host -------------------------------------------------------------

RE.callback = function (command) {
    RE.commandQueue.push(command);
    if (RE.signalPending) return;
    RE.signalPending = true;
    // One signal per batch: the host takes everything queued when it pulls.
    setTimeout(function () {
        window.location.href = "re-callback://" + RE.commandQueue.length;
    }, 0);
};

RE.getCommandQueue = function () {
    var commands = JSON.stringify(RE.commandQueue);
    RE.commandQueue = [];
    RE.signalPending = false;
    return commands;
};

// --- Content ---------------------------------------------------------------------------

// Every HTML that comes in or goes out passes the page policy (the view
// injects the purifier before this script); without it nothing passes.
RE.purify = function (html) {
    var sanitizer = window.pageSanitizer;
    if (!sanitizer || typeof sanitizer.sanitize !== "function") return "";
    return sanitizer.sanitize(String(html));
};

RE.setHtml = function (html) {
    RE.editor.innerHTML = RE.purify(html);
    RE.callback("updateHeight");
};

RE.getHtml = function () {
    return RE.purify(RE.editor.innerHTML);
};

// The HTML with each private image address put back to the address it
// was rewritten from.
RE.getNormalizedHtml = function (addresses) {
    var copy = RE.editor.cloneNode(true);
    var elements = copy.querySelectorAll("[src], [style]");
    for (var i = 0; i < elements.length; i++) {
        var element = elements[i];
        var src = element.getAttribute("src");
        if (src !== null && Object.prototype.hasOwnProperty.call(addresses, src)) {
            element.setAttribute("src", addresses[src]);
        }
        var style = element.getAttribute("style");
        if (style !== null) {
            for (var key in addresses) {
                if (Object.prototype.hasOwnProperty.call(addresses, key) && style.indexOf(key) !== -1) {
                    style = style.split(key).join(addresses[key]);
                }
            }
            element.setAttribute("style", style);
        }
    }
    return RE.purify(copy.innerHTML);
};

RE.getText = function () {
    return RE.editor.innerText;
};

RE.setLineHeight = function (height) {
    RE.editor.style.lineHeight = height;
    RE.callback("updateHeight");
};

RE.getLineHeight = function () {
    return parseFloat(window.getComputedStyle(RE.editor).lineHeight) || 0;
};

RE.setBackgroundColor = function (color) {
    document.body.style.backgroundColor = color;
};

RE.setBaseTextColor = function (color) {
    RE.editor.style.color = color;
};

RE.setFontSize = function (size) {
    RE.editor.style.fontSize = size;
    RE.callback("updateHeight");
};

// --- Selection ---------------------------------------------------------------------------

RE.currentRange = function () {
    var selection = window.getSelection();
    if (!selection || selection.rangeCount === 0) return null;
    var range = selection.getRangeAt(0);
    return RE.editor.contains(range.commonAncestorContainer) ? range : null;
};

RE.backuprange = function () {
    var range = RE.currentRange();
    if (range) RE.savedRange = range.cloneRange();
};

RE.restorerange = function () {
    if (!RE.savedRange) return;
    var selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(RE.savedRange);
};

// Insertions go where the selection was when an input screen opened.
RE.prepareInsert = function () {
    if (!RE.currentRange()) {
        RE.editor.focus();
        RE.restorerange();
    }
    if (!RE.currentRange()) RE.placeCaretAtEnd();
};

RE.placeCaretAtEnd = function () {
    var range = document.createRange();
    range.selectNodeContents(RE.editor);
    range.collapse(false);
    var selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
};

RE.rangeSelectionExists = function () {
    var range = RE.currentRange();
    return range !== null && !range.collapsed ? "true" : "false";
};

RE.rangeOrCaretSelectionExists = function () {
    return RE.currentRange() !== null ? "true" : "false";
};

RE.selectedText = function () {
    return RE.currentRange() ? window.getSelection().toString() : "";
};

RE.enclosingLink = function () {
    var range = RE.currentRange() || RE.savedRange;
    var node = range ? range.startContainer : null;
    while (node && node !== RE.editor) {
        if (node.nodeName === "A") return node;
        node = node.parentNode;
    }
    return null;
};

RE.selectedHref = function () {
    var link = RE.enclosingLink();
    return link ? link.getAttribute("href") || "" : "";
};

RE.selectedSubject = function () {
    var href = RE.selectedHref();
    var match = /[?&]subject=([^&]*)/i.exec(href);
    return match ? decodeURIComponent(match[1]) : "";
};

// --- Formatting ----------------------------------------------------------------------------

RE.exec = function (command, value) {
    document.execCommand("styleWithCSS", false, false);
    document.execCommand(command, false, value === undefined ? null : value);
    RE.callback("input");
    RE.callback("updateHeight");
};

RE.execWithCSS = function (command, value) {
    document.execCommand("styleWithCSS", false, true);
    document.execCommand(command, false, value);
    RE.callback("input");
};

RE.removeFormat = function () { RE.exec("removeFormat"); };
RE.undo = function () { RE.exec("undo"); };
RE.redo = function () { RE.exec("redo"); };
RE.setBold = function () { RE.exec("bold"); };
RE.setItalic = function () { RE.exec("italic"); };
RE.setUnderline = function () { RE.exec("underline"); };
RE.setStrikeThrough = function () { RE.exec("strikeThrough"); };
RE.setSubscript = function () { RE.exec("subscript"); };
RE.setSuperscript = function () { RE.exec("superscript"); };
RE.setIndent = function () { RE.exec("indent"); };
RE.setOutdent = function () { RE.exec("outdent"); };
RE.setOrderedList = function () { RE.exec("insertOrderedList"); };
RE.setUnorderedList = function () { RE.exec("insertUnorderedList"); };
RE.setJustifyLeft = function () { RE.exec("justifyLeft"); };
RE.setJustifyCenter = function () { RE.exec("justifyCenter"); };
RE.setJustifyRight = function () { RE.exec("justifyRight"); };
RE.setJustifyFull = function () { RE.exec("justifyFull"); };
RE.setHorizontalRule = function () { RE.exec("insertHorizontalRule"); };
RE.setBlockquote = function () { RE.exec("formatBlock", "<blockquote>"); };
RE.insertBlockQuote = function () { RE.exec("formatBlock", "<blockquote>"); };
RE.setHeading = function (level) { RE.exec("formatBlock", "<h" + level + ">"); };
RE.setTextColor = function (color) { RE.execWithCSS("foreColor", color); };
RE.setTextBackgroundColor = function (color) { RE.execWithCSS("hiliteColor", color); };
RE.setTextFontFamily = function (family) { RE.execWithCSS("fontName", family); };

// The size steps 1 (smallest) to 7 of the font size command.
RE.setTextFontSize = function (step) {
    document.execCommand("styleWithCSS", false, false);
    document.execCommand("fontSize", false, String(step));
    RE.callback("input");
    RE.callback("updateHeight");
};

// A code block around the selection.
RE.insertList = function () {
    var text = RE.selectedText() || "\u200b";
    var pre = document.createElement("pre");
    var code = document.createElement("code");
    code.textContent = text;
    pre.appendChild(code);
    RE.insertNode(pre);
};

RE.insertNode = function (node) {
    var range = RE.currentRange();
    if (!range) {
        RE.placeCaretAtEnd();
        range = RE.currentRange();
    }
    range.deleteContents();
    range.insertNode(node);
    range.setStartAfter(node);
    range.collapse(true);
    var selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    RE.callback("input");
    RE.callback("updateHeight");
};

RE.isCommandEnabled = function (command) {
    try {
        return document.queryCommandState(command);
    } catch (e) {
        return false;
    }
};

RE.getCommandValue = function (command) {
    try {
        return document.queryCommandValue(command);
    } catch (e) {
        return "";
    }
};

// A colour as "#rrggbb"; none for a transparent or unreadable one.
RE.hexColor = function (color) {
    if (/^#[0-9a-f]{6}$/i.test(color)) return color.toLowerCase();
    var match = /^rgba?\(([^)]*)\)$/i.exec(color);
    if (!match) return null;
    var parts = match[1].split(",");
    if (parts.length < 3 || (parts.length > 3 && Number(parts[3]) === 0)) return null;
    var hex = "#";
    for (var i = 0; i < 3; i++) {
        var value = Math.max(0, Math.min(255, Math.round(Number(parts[i]))));
        if (isNaN(value)) return null;
        hex += (value < 16 ? "0" : "") + value.toString(16);
    }
    return hex;
};

// Every colour used in the text, once each, in document order.
RE.getAllColors = function () {
    var colors = [];
    var elements = RE.editor.querySelectorAll("*");
    for (var i = 0; i < elements.length; i++) {
        var style = elements[i].style;
        var found = [style.color, style.backgroundColor, elements[i].getAttribute("color")];
        for (var j = 0; j < found.length; j++) {
            var color = found[j] ? RE.hexColor(found[j]) : null;
            if (color && colors.indexOf(color) === -1) colors.push(color);
        }
    }
    return colors;
};

// --- Inserting ---------------------------------------------------------------------------------

RE.insertImage = function (url, alt) {
    var image = document.createElement("img");
    image.setAttribute("src", url);
    image.setAttribute("alt", alt);
    image.onload = function () { RE.callback("updateHeight"); };
    RE.insertNode(image);
};

RE.insertLink = function (url, title, text) {
    var link = RE.enclosingLink();
    if (link) {
        link.setAttribute("href", url);
        if (title) link.setAttribute("title", title);
        if (text) link.textContent = text;
        RE.callback("input");
        return;
    }
    link = document.createElement("a");
    link.setAttribute("href", url);
    if (title) link.setAttribute("title", title);
    link.textContent = text || url;
    RE.insertNode(link);
};

RE.insertEmail = function (address, subject, text) {
    var href = "mailto:" + address + (subject ? "?subject=" + encodeURIComponent(subject) : "");
    RE.insertLink(href, "", text || address);
};

RE.insertHTML = function (html) {
    document.execCommand("insertHTML", false, RE.purify(html));
    RE.callback("input");
    RE.callback("updateHeight");
};

RE.insertTable = function (rows, columns, wordWrap, borderWidth, isPercentage, width) {
    var table = document.createElement("table");
    table.style.width = width + (isPercentage === "true" ? "%" : "px");
    table.setAttribute("border", borderWidth);
    table.style.borderWidth = borderWidth + "px";
    var body = document.createElement("tbody");
    for (var r = 0; r < Number(rows); r++) {
        var row = document.createElement("tr");
        for (var c = 0; c < Number(columns); c++) {
            var cell = document.createElement("td");
            cell.style.borderWidth = borderWidth + "px";
            cell.style.borderStyle = "solid";
            cell.style.whiteSpace = wordWrap === "true" ? "normal" : "nowrap";
            cell.appendChild(document.createElement("br"));
            row.appendChild(cell);
        }
        body.appendChild(row);
    }
    table.appendChild(body);
    RE.insertNode(table);
};

RE.findAndReplaceUrl = function (oldURL, newURL) {
    var elements = RE.editor.querySelectorAll("[src], [href]");
    for (var i = 0; i < elements.length; i++) {
        ["src", "href"].forEach(function (name) {
            if (elements[i].getAttribute(name) === oldURL) elements[i].setAttribute(name, newURL);
        });
    }
};

// --- Focus -----------------------------------------------------------------------------------------

RE.focus = function () {
    RE.editor.focus();
    if (!RE.currentRange()) RE.placeCaretAtEnd();
};

RE.focusAtPoint = function (x, y) {
    var range = document.caretRangeFromPoint ? document.caretRangeFromPoint(x, y) : null;
    RE.editor.focus();
    if (range && RE.editor.contains(range.startContainer)) {
        var selection = window.getSelection();
        selection.removeAllRanges();
        selection.addRange(range);
    } else if (!RE.currentRange()) {
        RE.placeCaretAtEnd();
    }
};

RE.focusRestoringRange = function () {
    RE.editor.focus();
    RE.restorerange();
};

RE.blurFocus = function () {
    RE.editor.blur();
};

RE.blurFocusBackingUpRange = function () {
    RE.backuprange();
    RE.editor.blur();
};

// --- Events ------------------------------------------------------------------------------------------

RE.editor.addEventListener("input", function () {
    RE.callback("input");
    RE.callback("updateHeight");
});
RE.editor.addEventListener("focus", function () { RE.callback("focus"); });
RE.editor.addEventListener("blur", function () { RE.callback("blur"); });
RE.editor.addEventListener("touchend", function () { RE.callback("touchend"); });
RE.editor.addEventListener("mouseup", function () { RE.callback("touchend"); });
document.addEventListener("selectionchange", function () {
    if (RE.currentRange()) RE.callback("selectionChange");
});
window.addEventListener("load", function () { RE.callback("ready"); });
