// The snippet pages' bridge: clicks on marked elements and iframes, print and
// PDF buttons, and changes of the content's height become messages to the
// native view. Runs in the main frame only.
(function() {
'use strict';
var handlers = window.webkit && window.webkit.messageHandlers;
if (!handlers) return;
var post = function(name, body) {
    if (handlers[name]) handlers[name].postMessage(body);
};
document.addEventListener('click', function(event) {
    var node = event.target;
    for (; node && node.nodeType === 1; node = node.parentNode) {
        var url = node.getAttribute('data-open-url');
        if (url) {
            event.preventDefault();
            return post('divComponent', {urlString: url});
        }
        var link = node.getAttribute('data-iframe-link');
        if (link) {
            event.preventDefault();
            var window_ = node.getAttribute('data-window');
            return post('iframeOnClick', window_ ? {link: link, window: window_} : {link: link});
        }
        var action = node.getAttribute('data-print-action');
        if (action) {
            event.preventDefault();
            return post('PrintPDFOnClick', {actionToPerform: action});
        }
    }
}, true);
if (window.ResizeObserver && document.body) {
    var last = 0;
    new ResizeObserver(function() {
        var height = document.body.scrollHeight;
        if (height !== last) {
            last = height;
            post('EvaluateHeight', {});
        }
    }).observe(document.body);
}
})();
