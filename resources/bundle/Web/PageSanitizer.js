// The HTML page policy on top of the purifier: which tags and attributes stay,
// the rules their values must meet, and what is added when missing. Runs once,
// at document start, right after purify.min.js in the same script, and leaves
// one global, pageSanitizer, whose sanitize(text) returns the cleaned body HTML.
(function() {
'use strict';
var purifier = window.DOMPurify;
// Nothing later on the page reaches the purifier itself.
try {
    delete window.DOMPurify;
} catch (e) {
}

var lower = function(names) {
    return names.map(function(name) { return name.toLowerCase(); });
};

var BASE_TAGS = [
    'a',       'abbr',     'acronym',  'address', 'area',      'article',    'aside',    'audio',
    'b',       'bdi',      'bdo',      'big',     'blink',     'blockquote', 'body',     'br',
    'button',  'canvas',   'caption',  'center',  'cite',      'code',       'col',      'colgroup',
    'content', 'data',     'datalist', 'dd',      'decorator', 'del',        'details',  'dfn',
    'dir',     'div',      'dl',       'dt',      'element',   'em',         'fieldset', 'figcaption',
    'figure',  'font',     'footer',   'form',    'h1',        'h2',         'h3',       'h4',
    'h5',      'h6',       'head',     'header',  'hgroup',    'hr',         'html',     'i',
    'img',     'input',    'ins',      'kbd',     'label',     'legend',     'li',       'main',
    'map',     'mark',     'marquee',  'menu',    'menuitem',  'meter',      'nav',      'nobr',
    'ol',      'optgroup', 'option',   'output',  'p',         'pre',        'progress', 'q',
    'rp',      'rt',       'ruby',     's',       'samp',      'section',    'select',   'shadow',
    'small',   'source',   'spacer',   'span',    'strike',    'strong',     'sub',      'summary',
    'sup',     'table',    'tbody',    'td',      'template',  'textarea',   'tfoot',    'th',
    'thead',   'time',     'title',    'tr',      'track',     'tt',         'u',        'ul',
    'var',     'video',    'wbr'
];

var BASE_ATTRS = [
    'accept',     'action',      'align',       'alt',         'autocomplete', 'background', 'bgcolor',
    'border',     'cellpadding', 'cellspacing', 'checked',     'cite',         'class',      'clear',
    'color',      'cols',        'colspan',     'coords',      'datetime',     'default',    'dir',
    'disabled',   'download',    'enctype',     'face',        'for',          'headers',    'height',
    'hidden',     'high',        'href',        'hreflang',    'id',           'ismap',      'label',
    'lang',       'list',        'loop',        'low',         'max',          'maxlength',  'media',
    'method',     'min',         'multiple',    'name',        'noshade',      'novalidate', 'nowrap',
    'open',       'optimum',     'pattern',     'placeholder', 'poster',       'preload',    'pubdate',
    'radiogroup', 'readonly',    'rel',         'required',    'rev',          'reversed',   'role',
    'rows',       'rowspan',     'spellcheck',  'scope',       'selected',     'shape',      'size',
    'span',       'srclang',     'start',       'src',         'step',         'summary',    'tabindex',
    'title',      'target',      'type',        'usemap',      'valign',       'value',      'width',
    'xmlns',      'sandbox'
];

var PAGE_TAGS = [
    'kq_mobileview',
    'kq_mobileViewHeight',
    'kq_autoresize',
    'kq_mobile_invitation',
    'kq_mobileviewport',
    'video',
    'embed',
    'meta',
    'link',
    'iframe',
    'dialog',
    'div',
    'svg',
    'altglyph',
    'altglyphdef',
    'altglyphitem',
    'animatecolor',
    'animatemotion',
    'animatetransform',
    'circle',
    'line',
    'clippath',
    'defs',
    'desc',
    'lineargradient',
    'marker',
    'mask',
    'metadata',
    'mpath',
    'path',
    'pattern',
    'polygon',
    'polyline',
    'radialgradient',
    'rect',
    'stop',
    'switch',
    'symbol',
    'text',
    'textpath',
    'title',
    'tref',
    'tspan',
    'view',
    'vkern',
    'feBlend',
    'feColorMatrix',
    'feComponentTransfer',
    'feComposite',
    'feConvolveMatrix',
    'feDiffuseLighting',
    'feDisplacementMap',
    'feFlood',
    'feFuncA',
    'feFuncB',
    'feFuncG',
    'feFuncR',
    'feGaussianBlur',
    'feMerge',
    'feMergeNode',
    'feMorphology',
    'feOffset',
    'feSpecularLighting',
    'feTile',
    'feTurbulence',
    'image'
];

var PAGE_ATTRS = [
    'kq_mobileview',
    'kq_mobileViewHeight',
    'kq_autoresize',
    'scale',
    'referralCode',
    'kqMobileHeaderOnClick',
    'pullToRefresh',
    'accesskey',
    'controlsList',
    'allow',
    'allowFullScreen',
    'type',
    'typemustmatch',
    'http-equiv',
    'content',
    'reportLinkName',
    'scrolling',
    'allowTransparency',
    'frameborder',
    'elName',
    'formLinkName',
    'appLinkName',
    'sharedby',
    'viewLinkName',
    'kqpage-headerhtml',
    'params',
    'kqpage-footerhtml',
    'kqpage-spacing',
    'kqpage-headerspacing-bottom',
    'kqpage-headerspacing-top',
    'kqpage-footerspacing-top',
    'kqpage-footerspacing-bottom',
    'autoplay',
    'muted',
    'controls',
    'accent-height',
    'accumulate',
    'additive',
    'alignment-baseline',
    'ascent',
    'attributename',
    'attributetype',
    'azimuth',
    'basefrequency',
    'baseline-shift',
    'begin',
    'bias',
    'by',
    'clip',
    'clip-path',
    'clip-rule',
    'color',
    'color-interpolation',
    'color-interpolation-filters',
    'color-profile',
    'color-rendering',
    'cx',
    'cy',
    'd',
    'dx',
    'dy',
    'diffuseconstant',
    'direction',
    'display',
    'divisor',
    'dur',
    'edgemode',
    'elevation',
    'end',
    'fill',
    'fill-opacity',
    'filter',
    'flood-color',
    'flood-opacity',
    'font-family',
    'font-size',
    'font-size-adjust',
    'font-stretch',
    'font-style',
    'font-variant',
    'font-weight',
    'fx',
    'fy',
    'g1',
    'g2',
    'glyph-name',
    'glyphref',
    'gradientunits',
    'gradienttransform',
    'image-rendering',
    'in',
    'in2',
    'k',
    'k1',
    'k2',
    'k3',
    'k4',
    'kerning',
    'keypoints',
    'keysplines',
    'keytimes',
    'lengthadjust',
    'letter-spacing',
    'kernelmatrix',
    'kernelunitlength',
    'lighting-color',
    'local',
    'marker-end',
    'marker-mid',
    'marker-start',
    'markerheight',
    'markerunits',
    'markerwidth',
    'maskcontentunits',
    'maskunits',
    'max',
    'mask',
    'mode',
    'min',
    'numoctaves',
    'offset',
    'operator',
    'opacity',
    'order',
    'orient',
    'orientation',
    'origin',
    'overflow',
    'paint-order',
    'path',
    'pathlength',
    'patterncontentunits',
    'patterntransform',
    'patternunits',
    'points',
    'preservealpha',
    'r',
    'rx',
    'ry',
    'radius',
    'refx',
    'refy',
    'repeatcount',
    'repeatdur',
    'restart',
    'result',
    'rotate',
    'seed',
    'shape-rendering',
    'specularconstant',
    'specularexponent',
    'spreadmethod',
    'stddeviation',
    'stitchtiles',
    'stop-color',
    'stop-opacity',
    'stroke-dasharray',
    'stroke-dashoffset',
    'stroke-linecap',
    'stroke-linejoin',
    'stroke-miterlimit',
    'stroke-opacity',
    'stroke',
    'stroke-width',
    'surfacescale',
    'targetx',
    'targety',
    'transform',
    'text-anchor',
    'text-decoration',
    'text-rendering',
    'textlength',
    'u1',
    'u2',
    'unicode',
    'values',
    'viewbox',
    'visibility',
    'vert-adv-y',
    'vert-origin-x',
    'vert-origin-y',
    'word-spacing',
    'wrap',
    'writing-mode',
    'xchannelselector',
    'ychannelselector',
    'x',
    'x1',
    'x2',
    'y',
    'y1',
    'y2',
    'z',
    'zoomandpan'
];

// A frame never opens windows, sends forms, raises dialogs or moves the page
// it sits in; a frame of outside content runs no script (a static page still
// shows), and a frame that runs scripts never shares the document's origin.
// PageRequests.json beside this file names what no frame may make happen.
var DEFAULT_SANDBOX = 'allow-presentation allow-downloads';
var REFUSED_SANDBOX_FLAGS = /^allow-(popups|popups-to-escape-sandbox|top-navigation.*|forms|modals)$/;

var frameSandbox = function(given) {
    var flags = String(given).trim().toLowerCase().split(/\s+/).filter(function(flag) {
        return flag && !REFUSED_SANDBOX_FLAGS.test(flag);
    });
    if (flags.indexOf('allow-scripts') !== -1)
        flags = flags.filter(function(flag) { return flag !== 'allow-same-origin'; });
    return flags.join(' ');
};

// A rule: oneOf (exact after trimming and lower-casing), pattern (found
// anywhere, as written), empty (no value at all), fallback (replaces a
// failing value instead of removing the attribute).
var SIZE = /([0-9]+)(px)*/;
var NAME = /^[a-zA-Z0-9_]+$/;
var NO_MARKUP = /^(?!.*<[^>]+>).*$/;
var BOOL = {oneOf: ['true', 'false']};
var MOBILE_VIEW = {height: {pattern: SIZE}, pulltorefresh: BOOL};

// Names are compared in lower case: that is how the parsed document reports them.
var TAG_RULES = {
    iframe: {
        frameborder: {oneOf: ['0', '1']},
        sandbox: {sandbox: true},
        allowtransparency: BOOL,
        allow: {oneOf: ['microphone']},
        allowfullscreen: {pattern: /^[a-zA-Z]+$/},
        scrolling: {oneOf: ['yes', 'no', 'auto']}
    },
    video: {controlslist: {oneOf: ['nodownload']}},
    embed: {type: {oneOf: ['application/pdf'], fallback: 'application/pdf'}},
    dialog: {open: {empty: true}},
    // No refresh, no cookie: a snippet never reloads itself or goes elsewhere.
    meta: {'http-equiv': {oneOf: []}, content: {pattern: /^[0-9]+$/}},
    div: {
        elname: {pattern: /^[a-zA-Z\-]+$/},
        formlinkname: {pattern: NAME},
        applinkname: {pattern: NAME},
        viewlinkname: {pattern: NAME},
        reportlinkname: {pattern: NAME},
        sharedby: {pattern: /^[A-Za-z0-9_.@]+$/},
        params: {pattern: /(([a-zA-Z0-9_]+)=([a-zA-Z0-9_-]+)&amp;)*([a-zA-Z0-9_]+)=([a-zA-Z0-9_-]+)/},
        'kqpage-headerhtml': BOOL,
        'kqpage-footerhtml': BOOL,
        'kqpage-spacing': {pattern: SIZE},
        'kqpage-headerspacing-bottom': {pattern: /(([0-9]+)(px)*)/},
        'kqpage-headerspacing-top': {pattern: /(([0-9]+)(px)*)/},
        'kqpage-footerspacing-top': {pattern: /(([0-9]+)(px)*)/},
        'kqpage-footerspacing-bottom': {pattern: /(([0-9]+)(px)*)/}
    },
    kq_mobileviewport:
        {scale: {pattern: /([0-3].[0-9])|(4.0)|[0-4]/}, height: {pattern: SIZE}, width: {pattern: SIZE}},
    kq_mobile_invitation: {referralcode: {pattern: NO_MARKUP}},
    kq_mobileview: MOBILE_VIEW,
    kq_mobileviewheight: MOBILE_VIEW,
    kq_autoresize: MOBILE_VIEW
};

var GLOBAL_RULES = {
    autoplay: {empty: true},
    muted: {empty: true},
    controls: {empty: true},
    accesskey: {pattern: /^[a-zA-Z0-9 ]+$/},
    kq_mobileview: {pattern: NAME},
    kq_mobileviewheight: {pattern: NAME},
    kq_autoresize: {pattern: NAME},
    referralcode: {pattern: NO_MARKUP},
    pulltorefresh: BOOL
};

var ruleNames = [];
Object.keys(TAG_RULES).forEach(function(tag) { ruleNames = ruleNames.concat(Object.keys(TAG_RULES[tag])); });

var passes = function(rule, raw) {
    var value = String(raw).trim();
    if (rule.empty) return value.length === 0;
    if (rule.oneOf) return rule.oneOf.indexOf(value.toLowerCase()) !== -1;
    if (rule.pattern) return rule.pattern.test(value);
    return true;
};

var ruleFor = function(tag, name) {
    var tagRules = TAG_RULES[tag];
    if (tagRules && Object.prototype.hasOwnProperty.call(tagRules, name)) return tagRules[name];
    return Object.prototype.hasOwnProperty.call(GLOBAL_RULES, name) ? GLOBAL_RULES[name] : null;
};

var sameOrigin = function(src) {
    if (!src) return true;
    try {
        return new URL(src, location.href).origin === location.origin;
    } catch (e) {
        return false;
    }
};

var config = {
    ALLOWED_TAGS: lower(BASE_TAGS.concat(PAGE_TAGS, ['style', '#text'])),
    ALLOWED_ATTR: lower(BASE_ATTRS.concat(PAGE_ATTRS, ruleNames, ['style'])),
    FORBID_TAGS: ['script'],
    FORBID_ATTR: ['srcdoc'],
    ALLOW_ARIA_ATTR: true,
    ALLOW_DATA_ATTR: true,
    ALLOW_UNKNOWN_PROTOCOLS: false,
    WHOLE_DOCUMENT: false,
    FORCE_BODY: true,
    SANITIZE_DOM: true,
    KEEP_CONTENT: true,
    // The purifier's own list, with the private image scheme.
    ALLOWED_URI_REGEXP:
        /^(?:(?:(?:f|ht)tps?|mailto|tel|callto|sms|cid|xmpp|plexora-image):|[^a-z]|[a-z+.\-]+(?:[^a-z+.\-:]|$))/i
};

var hooks = purifier();
hooks.addHook('uponSanitizeAttribute', function(node, data) {
    var name = String(data.attrName).toLowerCase();
    if (name.indexOf('on') === 0) {
        data.keepAttr = false;
        return;
    }
    var rule = ruleFor(node.nodeName.toLowerCase(), name);
    if (!rule || rule.sandbox || passes(rule, data.attrValue)) return;
    if (rule.fallback !== undefined) {
        data.attrValue = rule.fallback;
    } else {
        data.keepAttr = false;
    }
});
hooks.addHook('afterSanitizeAttributes', function(node) {
    var tag = node.nodeName.toLowerCase();
    if (tag === 'iframe') {
        // Every frame ends sandboxed; a foreign one always with the default flags.
        if (!sameOrigin(node.getAttribute('src')) || !node.hasAttribute('sandbox')) {
            node.setAttribute('sandbox', DEFAULT_SANDBOX);
        } else {
            node.setAttribute('sandbox', frameSandbox(node.getAttribute('sandbox')));
        }
    } else if (tag === 'embed') {
        if (!node.hasAttribute('typemustmatch')) node.setAttribute('typemustmatch', 'true');
        if (!node.hasAttribute('type')) node.setAttribute('type', 'application/pdf');
    } else if (tag === 'link') {
        // A stylesheet is the only thing a link may load: prefetches and
        // preloads would send requests of their own.
        if (String(node.getAttribute('rel') || '').trim().toLowerCase() !== 'stylesheet') {
            node.removeAttribute('href');
        }
    } else if (tag === 'a') {
        var target = node.getAttribute('target');
        if (target && target.indexOf('_blank') !== -1 && !node.hasAttribute('rel')) {
            node.setAttribute('rel', 'noopener noreferrer');
        }
    }
});

// A kept style sheet loads nothing from a host the page policy does not name
// (the app's own font server): its selectors read the page's markup, and a
// url() behind one would report what they matched. Each sheet is read by the
// browser's own CSS parser, so no escape or spelling hides an address.
var ADDRESS = /url\(\s*(?:"((?:[^"\\]|\\.)*)"|'((?:[^'\\]|\\.)*)'|([^)\s]*))\s*\)/gi;
var loadsOnlyFrom = function(value, origins) {
    if (!/url\(|image\(|image-set\(|src\(|cross-fade\(|element\(/i.test(value)) return true;
    var bare = value.replace(ADDRESS, '');
    if (/image\(|image-set\(|src\(|cross-fade\(|element\(|url\(/i.test(bare.replace(/(-webkit-)?image-set\(/gi, '')))
        return false;
    if (/["']/.test(bare)) return false;  // an image-set's bare string is an address too
    var ok = true;
    value.replace(ADDRESS, function(all, quoted, single, plain) {
        var address = quoted !== undefined ? quoted : (single !== undefined ? single : plain);
        if (/^\s*data:/i.test(address)) return all;
        try {
            if (origins.indexOf(new URL(address, location.href).origin) === -1) ok = false;
        } catch (e) {
            ok = false;
        }
        return all;
    });
    return ok;
};
var cleanRules = function(rules, origins) {
    var out = [];
    for (var i = 0; i < rules.length; i++) {
        var rule = rules[i];
        if (rule.cssRules && !rule.style) {
            var inner = cleanRules(rule.cssRules, origins);
            var text = rule.cssText;
            var open = text.indexOf('{');
            out.push(text.slice(0, open + 1) + inner.join('\n') + '}');
            continue;
        }
        if (rule.style) {
            for (var j = rule.style.length - 1; j >= 0; j--) {
                var name = rule.style[j];
                if (!loadsOnlyFrom(rule.style.getPropertyValue(name), origins)) rule.style.removeProperty(name);
            }
        }
        out.push(rule.cssText);
    }
    return out;
};
var IMPORT = /@import\s+(?:url\(\s*)?["']?([^"')\s;]+)["']?\s*\)?[^;]*;/gi;
var cleanSheet = function(text, origins) {
    var imports = [];
    String(text).replace(IMPORT, function(all, address) {
        try {
            if (origins.indexOf(new URL(address, location.href).origin) !== -1) imports.push(all);
        } catch (e) {
        }
        return all;
    });
    var sheet = new CSSStyleSheet();
    try {
        sheet.replaceSync(String(text));
    } catch (e) {
        return imports.join('\n');
    }
    return imports.concat(cleanRules(sheet.cssRules, origins)).join('\n');
};

var styleOrigins = [];
hooks.addHook('uponSanitizeElement', function(node, data) {
    if (data.tagName === 'style') node.textContent = cleanSheet(node.textContent, styleOrigins);
});

// `origins`: addresses whose origins a kept style sheet may load from; by
// default the app's font server's, which the app sets on this page before
// this script runs.
var givenOrigins = Array.isArray(window.pageStyleOrigins) ? window.pageStyleOrigins.slice() : [];
var sanitize = function(text, origins) {
    styleOrigins = [];
    (Array.isArray(origins) ? origins : givenOrigins).forEach(function(address) {
        try {
            styleOrigins.push(new URL(String(address)).origin);
        } catch (e) {
        }
    });
    return String(hooks.sanitize(String(text), config));
};

var sanitizer = Object.freeze({sanitize: sanitize});
Object.defineProperty(window, 'pageSanitizer', {value: sanitizer, writable: false, configurable: false});
})();
