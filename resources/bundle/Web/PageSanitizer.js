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
    } else if (tag === 'a') {
        var target = node.getAttribute('target');
        if (target && target.indexOf('_blank') !== -1 && !node.hasAttribute('rel')) {
            node.setAttribute('rel', 'noopener noreferrer');
        }
    }
});

// A kept style sheet loads nothing from a host the page policy does not name
// (the app's own font server): its selectors read the page's markup, and a
// url() behind one would report what they matched. What is checked is what
// the browser's own CSS parser made of the text (the rules of the parsed
// sheet at every depth, the declarations of a style attribute, the parsed
// value of a presentation attribute), read as the parser reads it, so no
// escape, nesting or spelling hides an address.
var inertDocument = document.implementation.createHTMLDocument('');

// CSS tokens as the parser makes them, escapes decoded: what loads is a url
// token, or a string or a substitution inside a function that loads.
var HEX = /[0-9a-fA-F]/;
var isNameStart = function(c) {
    return /[a-zA-Z_]/.test(c) || c > '\x7f';
};
var isNameChar = function(c) {
    return isNameStart(c) || /[0-9\-]/.test(c);
};
var tokenize = function(text) {
    var tokens = [];
    var i = 0;
    var n = text.length;
    var validEscape = function(at) {
        return text[at] === '\\' && at + 1 < n && text[at + 1] !== '\n' && text[at + 1] !== '\r' &&
            text[at + 1] !== '\f';
    };
    var escape = function() {
        // At the character after the backslash.
        var hex = '';
        while (hex.length < 6 && i < n && HEX.test(text[i])) hex += text[i++];
        if (hex) {
            if (i < n && /[ \t\n\r\f]/.test(text[i])) i++;
            var code = parseInt(hex, 16);
            return code === 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) ?
                '\ufffd' :
                String.fromCodePoint(code);
        }
        return i < n ? text[i++] : '\ufffd';
    };
    var startsName = function(at) {
        var c = text[at];
        if (c === '-') return isNameStart(text[at + 1] || '') || text[at + 1] === '-' || validEscape(at + 1);
        return isNameStart(c || '') || validEscape(at);
    };
    var name = function() {
        var out = '';
        while (i < n) {
            if (isNameChar(text[i])) {
                out += text[i++];
            } else if (validEscape(i)) {
                i++;
                out += escape();
            } else {
                break;
            }
        }
        return out;
    };
    var string = function(quote) {
        var out = '';
        while (i < n) {
            var c = text[i];
            if (c === quote) {
                i++;
                return {type: 'string', value: out};
            }
            if (c === '\n' || c === '\r' || c === '\f') return {type: 'bad', value: out};
            if (c === '\\') {
                i++;
                if (i >= n) break;
                if (text[i] === '\n' || text[i] === '\f') {
                    i++;
                } else if (text[i] === '\r') {
                    i += text[i + 1] === '\n' ? 2 : 1;
                } else {
                    out += escape();
                }
                continue;
            }
            out += c;
            i++;
        }
        return {type: 'string', value: out};
    };
    var url = function() {
        var out = '';
        while (i < n && /[ \t\n\r\f]/.test(text[i])) i++;
        while (i < n) {
            var c = text[i];
            if (c === ')') {
                i++;
                return {type: 'url', value: out};
            }
            if (/[ \t\n\r\f]/.test(c)) {
                while (i < n && /[ \t\n\r\f]/.test(text[i])) i++;
                if (i >= n || text[i] === ')') continue;
                return {type: 'bad', value: out};
            }
            if (c === '"' || c === '\'' || c === '(' || c < ' ' || c === '\x7f') return {type: 'bad', value: out};
            if (c === '\\') {
                if (!validEscape(i)) return {type: 'bad', value: out};
                i++;
                out += escape();
                continue;
            }
            out += c;
            i++;
        }
        return {type: 'url', value: out};
    };
    while (i < n) {
        var c = text[i];
        if (c === '/' && text[i + 1] === '*') {
            var close = text.indexOf('*/', i + 2);
            i = close === -1 ? n : close + 2;
        } else if (/[ \t\n\r\f]/.test(c)) {
            i++;
        } else if (c === '"' || c === '\'') {
            i++;
            tokens.push(string(c));
        } else if (c === '@' && startsName(i + 1)) {
            i++;
            tokens.push({type: 'at', value: name().toLowerCase()});
        } else if (/[0-9]/.test(c) || ((c === '.' || c === '+' || c === '-') && /[0-9]/.test(text[i + 1] || ''))) {
            i++;
            while (i < n && /[0-9.eE]/.test(text[i])) i++;
            if (startsName(i)) name();
            tokens.push({type: 'number'});
        } else if (startsName(i)) {
            var word = name();
            if (text[i] === '(') {
                i++;
                var lower = word.toLowerCase();
                var at = i;
                while (at < n && /[ \t\n\r\f]/.test(text[at])) at++;
                if (lower === 'url' && text[at] !== '"' && text[at] !== '\'') {
                    tokens.push(url());
                } else {
                    tokens.push({type: 'function', value: lower});
                }
            } else {
                tokens.push({type: 'ident', value: word});
            }
        } else if (c === '(' || c === '[' || c === '{') {
            i++;
            tokens.push({type: 'open', value: c});
        } else if (c === ')' || c === ']' || c === '}') {
            i++;
            tokens.push({type: 'close', value: c});
        } else if (c === '\\') {
            // An escape that starts no name stands for itself.
            i++;
            tokens.push({type: 'delim', value: c});
        } else {
            i++;
            tokens.push({type: c === ';' ? 'semicolon' : c === ':' ? 'colon' : 'delim', value: c});
        }
    }
    return tokens;
};

// Functions whose arguments are addresses (a string in image-set() is one);
// a substitution inside one could bring any address in.
var LOADING_FUNCTION = /^(-webkit-)?(url|src|image|image-set|cross-fade|element|paint)$/;
var SUBSTITUTION = /^(var|env|attr|if|inherit)$/;

var addressAllowed = function(address, origins, forSheet) {
    var text = String(address).trim();
    // Nothing, or a part of the page itself (an SVG gradient, a filter).
    if (text === '' || text[0] === '#') return !forSheet;
    if (/^data:/i.test(text)) return !forSheet;
    try {
        return origins.indexOf(new URL(text, location.href).origin) !== -1;
    } catch (e) {
        return false;
    }
};

// Whether the tokens load only from the origins: every url token, and every
// string inside a loading function, names one of them.
var tokensLoadOnlyFrom = function(tokens, origins) {
    var stack = [];
    var loading = 0;
    for (var i = 0; i < tokens.length; i++) {
        var token = tokens[i];
        if (token.type === 'bad') return false;
        if (token.type === 'url' && !addressAllowed(token.value, origins, false)) return false;
        if (token.type === 'at' && token.value === 'import') {
            var next = tokens[i + 1];
            if (next && next.type === 'function' && next.value === 'url') next = tokens[i + 2];
            if (!next || (next.type !== 'string' && next.type !== 'url') || !addressAllowed(next.value, origins, true))
                return false;
        }
        if (token.type === 'function') {
            var loads = LOADING_FUNCTION.test(token.value);
            if (loading && SUBSTITUTION.test(token.value)) return false;
            if (token.value === 'element') return false;
            stack.push(loads);
            if (loads) loading++;
        } else if (token.type === 'open') {
            stack.push(false);
        } else if (token.type === 'close') {
            if (stack.pop()) loading--;
        } else if (token.type === 'string' && loading && !addressAllowed(token.value, origins, false)) {
            return false;
        }
    }
    return true;
};
var loadsOnlyFrom = function(text, origins) {
    return tokensLoadOnlyFrom(tokenize(String(text)), origins);
};

// The names of a declaration block's declarations that load from elsewhere,
// read from the block as the parser serialises it.
var badDeclarations = function(style, origins) {
    var tokens = tokenize(style.cssText);
    var bad = [];
    var start = 0;
    for (var i = 0; i <= tokens.length; i++) {
        if (i < tokens.length && tokens[i].type !== 'semicolon') continue;
        var declaration = tokens.slice(start, i);
        start = i + 1;
        if (!declaration.length) continue;
        var name = declaration[0].type === 'ident' ? declaration[0].value : null;
        if (name === null || !tokensLoadOnlyFrom(declaration.slice(1), origins)) bad.push(name);
    }
    return bad;
};
// Removes what loads from elsewhere; false when the block could not be
// made clean (the caller drops it whole).
var cleanDeclarations = function(style, origins) {
    for (var pass = 0; pass < 3; pass++) {
        var bad = badDeclarations(style, origins);
        if (!bad.length) return true;
        for (var j = 0; j < bad.length; j++) {
            if (bad[j] === null) {
                style.cssText = '';
                break;
            }
            style.removeProperty(bad[j]);
        }
    }
    style.cssText = '';
    return badDeclarations(style, origins).length === 0;
};

var ruleKind = function(rule) {
    return Object.prototype.toString.call(rule).slice(8, -1);
};
// Cleans a rule list in place, every rule at every depth; false when
// something could not be removed.
var cleanRuleList = function(list, owner, origins) {
    var clean = true;
    for (var i = list.length - 1; i >= 0; i--) {
        var rule = list[i];
        var kind = ruleKind(rule);
        var keep = true;
        if (kind === 'CSSImportRule') {
            keep = addressAllowed(rule.href, origins, true);
        } else if (kind === 'CSSNamespaceRule') {
            // Names a namespace, loads nothing.
        } else if (rule.style || rule.cssRules) {
            if (rule.style && !cleanDeclarations(rule.style, origins)) keep = false;
            if (keep && rule.cssRules && !cleanRuleList(rule.cssRules, rule, origins)) keep = false;
        } else {
            // A rule of another kind (a property's initial value, a counter
            // style's symbols…) stays only if nothing in it loads.
            keep = loadsOnlyFrom(rule.cssText, origins);
        }
        if (keep) continue;
        try {
            owner.deleteRule(i);
        } catch (e) {
            clean = false;
        }
    }
    return clean;
};
var parsedSheet = function(text) {
    var element = inertDocument.createElement('style');
    element.textContent = text;
    inertDocument.head.appendChild(element);
    var sheet = element.sheet;
    inertDocument.head.removeChild(element);
    return sheet;
};
var sheetText = function(sheet) {
    var out = [];
    for (var i = 0; i < sheet.cssRules.length; i++) out.push(sheet.cssRules[i].cssText);
    return out.join('\n');
};
var cleanSheet = function(text, origins) {
    var sheet = parsedSheet(String(text));
    if (!sheet || !cleanRuleList(sheet.cssRules, sheet, origins)) return '';
    var cleaned = sheetText(sheet);
    // What is written out, read again, needs no cleaning: else nothing stays.
    var again = parsedSheet(cleaned);
    if (!again) return '';
    var before = sheetText(again);
    if (!cleanRuleList(again.cssRules, again, origins) || sheetText(again) !== before) return '';
    return cleaned;
};

// A style attribute's declarations as the parser reads them: the value stays
// as written when none loads from elsewhere, else the cleaned declarations.
var scratch = inertDocument.createElement('div');
var cleanStyleAttribute = function(value, origins) {
    scratch.setAttribute('style', value);
    if (!badDeclarations(scratch.style, origins).length) return value;
    if (!cleanDeclarations(scratch.style, origins)) return '';
    return scratch.style.cssText;
};
// Attributes the browser reads as a CSS property's value (SVG presentation
// attributes), any of which may name a document or an image to load.
var PRESENTATION_ATTRS =
    ['fill', 'stroke', 'filter', 'mask', 'clip-path', 'marker-start', 'marker-mid', 'marker-end', 'cursor'];
var presentationValueAllowed = function(name, value, origins) {
    if (!loadsOnlyFrom(value, origins)) return false;
    scratch.removeAttribute('style');
    scratch.style.setProperty(name, value);
    return !badDeclarations(scratch.style, origins).length;
};

var styleOrigins = [];
hooks.addHook('uponSanitizeElement', function(node, data) {
    if (data.tagName === 'style') node.textContent = cleanSheet(node.textContent, styleOrigins);
    if (data.tagName === 'link') {
        // A link loads a style sheet of the font server, or it goes: other
        // kinds (prefetches, preloads, imports) and other hosts' sheets
        // would send requests of their own.
        var rel = String(node.getAttribute('rel') || '').trim().toLowerCase().split(/\s+/);
        var href = node.getAttribute('href');
        var kept = rel.length === 1 && rel[0] === 'stylesheet' && href !== null &&
            addressAllowed(href, styleOrigins, true);
        if (!kept && node.parentNode) node.parentNode.removeChild(node);
    }
});
hooks.addHook('uponSanitizeAttribute', function(node, data) {
    if (!data.keepAttr) return;
    var name = String(data.attrName).toLowerCase();
    if (name === 'style') {
        var style = cleanStyleAttribute(String(data.attrValue), styleOrigins);
        if (style === '') {
            data.keepAttr = false;
        } else {
            data.attrValue = style;
        }
    } else if (PRESENTATION_ATTRS.indexOf(name) !== -1 &&
               !presentationValueAllowed(name, String(data.attrValue), styleOrigins)) {
        data.keepAttr = false;
    }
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
