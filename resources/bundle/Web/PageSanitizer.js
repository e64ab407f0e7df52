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

// A frame never runs a script, opens windows, sends forms, raises dialogs or
// moves the page it sits in, whatever its first address: a frame first empty
// or of the page's own origin is one a link's or a form's target can load any
// page into (a static page still shows). PageRequests.json beside this file
// names what no frame may make happen.
var DEFAULT_SANDBOX = 'allow-presentation allow-downloads';
var REFUSED_SANDBOX_FLAGS = /^allow-(scripts|popups|popups-to-escape-sandbox|top-navigation.*|forms|modals)$/;

var frameSandbox = function(given) {
    return String(given).trim().toLowerCase().split(/\s+/).filter(function(flag) {
        return flag && !REFUSED_SANDBOX_FLAGS.test(flag);
    }).join(' ');
};

// Targets that name no frame: a link or form aimed at a frame by name would
// load another page inside the view, so it opens as a tapped link does.
var OWN_TARGETS = ['', '_self', '_parent', '_top', '_blank'];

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
    }
    if (tag === 'a' || tag === 'area' || tag === 'form') {
        var target = node.hasAttribute('target') ? node.getAttribute('target').trim().toLowerCase() : null;
        if (target !== null && OWN_TARGETS.indexOf(target) === -1) {
            target = '_blank';
            node.setAttribute('target', target);
        }
        if (tag !== 'form' && target === '_blank' && !node.hasAttribute('rel'))
            node.setAttribute('rel', 'noopener noreferrer');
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

// What a kept style sheet may hold. The walk keeps a rule, a declaration or
// a function only when it is named here and drops everything else, so a
// feature the browser learns later (a rule or a function that computes a
// value, a function that builds an address) stays out until it is added here
// by someone who knows what it does. Of all this only url() loads, and only
// from the font server (or a part of the page, or a data image).
//
// Rules by the kind the parsed sheet gives them, and what the walk reads in
// each: 'style' its declarations (and any rules nested in it), 'group' the
// rules inside, 'import' the sheet's address, 'none' nothing, for it holds
// no value.
var KEPT_RULES = {
    // Declarations for a selector, and those after rules nested in it.
    CSSStyleRule: 'style',
    CSSNestedDeclarations: 'style',
    // Conditions on the device, on support and on the container: they only
    // choose which rules apply.
    CSSMediaRule: 'group',
    CSSSupportsRule: 'group',
    CSSContainerRule: 'group',
    // Cascade layers and scopes order and limit rules.
    CSSLayerBlockRule: 'group',
    CSSLayerStatementRule: 'none',
    CSSScopeRule: 'group',
    // Where a transition starts from.
    CSSStartingStyleRule: 'group',
    // Animations: the frames, each a block of declarations.
    CSSKeyframesRule: 'group',
    CSSKeyframeRule: 'style',
    // The font server's font faces.
    CSSFontFaceRule: 'style',
    // A printed page's size and margins.
    CSSPageRule: 'style',
    // A namespace for selectors of SVG and MathML.
    CSSNamespaceRule: 'none',
    // A sheet of the font server.
    CSSImportRule: 'import'
};

// Properties (and font-face and page descriptors) by what they are for, as
// the parser names them when it writes a block out.
var SIDES = '(-(top|right|bottom|left|block|inline)(-(start|end))?)?';
var KEPT_PROPERTIES = [
    // Text and its fonts.
    /^(color|font|font-(family|size|style|weight|stretch|kerning|feature-settings|variation-settings|optical-sizing|size-adjust|palette|synthesis(-[a-z]+)*|variant(-[a-z]+)*))$/,
    /^(line-height|letter-spacing|word-spacing|white-space(-collapse)?|word-break|overflow-wrap|word-wrap|hyphens|tab-size|line-break|quotes)$/,
    /^text-(align(-last)?|indent|transform|overflow|shadow|rendering|orientation|justify|combine-upright|wrap(-mode|-style)?|decoration(-(line|color|style|thickness|skip-ink))?|underline-(offset|position)|emphasis(-(style|color|position))?|size-adjust)$/,
    /^(direction|unicode-bidi|writing-mode|vertical-align)$/,
    // Boxes, their sizes and where they stand.
    new RegExp('^(margin|padding|inset|scroll-margin|scroll-padding)' + SIDES + '$'),
    /^((min|max)-)?(width|height|block-size|inline-size)$/,
    /^(top|right|bottom|left|box-sizing|aspect-ratio|display|position|float|clear|z-index|visibility|opacity)$/,
    /^(overflow(-(x|y|block|inline|anchor|clip-margin))?|object-fit|object-position|resize|contain|content-visibility|container(-type|-name)?|isolation|mix-blend-mode|box-decoration-break|zoom)$/,
    // Borders, corners, outlines and shadows; a border image loads by url() only.
    new RegExp('^(border|outline)' + SIDES + '(-(width|style|color))?$'),
    /^border(-(top|bottom|start|end)-(left|right|start|end))?-radius$/,
    /^(border-(collapse|spacing|image(-(source|slice|width|outset|repeat))?)|outline-offset|box-shadow)$/,
    // Backgrounds, masks, clips and filters: images by url() only, or drawn
    // (gradients); a mask, clip or filter by url() may name a part of the page.
    /^background(-(color|image|position(-x|-y)?|size|repeat(-x|-y)?|attachment|origin|clip|blend-mode))?$/,
    /^(mask(-(image|mode|position|size|repeat|origin|clip|composite|type))?|clip-path|clip|filter|backdrop-filter)$/,
    // Flexible boxes, grids and alignment.
    /^(flex(-(direction|wrap|flow|grow|shrink|basis))?|order|gap|row-gap|column-gap)$/,
    /^grid(-(template(-(rows|columns|areas))?|auto-(rows|columns|flow)|row|column|area|(row|column)-(start|end)))?$/,
    /^(align|justify|place)-(content|items|self)$/,
    // Tables, lists, counters and generated text; a list image by url() only.
    /^(table-layout|caption-side|empty-cells|list-style(-(type|position|image))?|counter-(reset|increment|set)|content)$/,
    // Columns and page breaks.
    /^(columns|column-(count|width|fill|span|rule(-(width|style|color))?)|(page-)?break-(before|after|inside)|orphans|widows|size|page)$/,
    // Transforms, transitions and animations.
    /^(transform(-(origin|style|box))?|translate|rotate|scale|perspective(-origin)?|backface-visibility|will-change)$/,
    /^transition(-(property|duration|timing-function|delay|behavior))?$/,
    /^animation(-(name|duration|timing-function|delay|iteration-count|direction|fill-mode|play-state|composition))?$/,
    // How the person points, selects, scrolls, and which colours the
    // browser's own controls take; a cursor image by url() only.
    /^(cursor|pointer-events|user-select|touch-action|caret-color|accent-color|color-scheme|appearance|forced-color-adjust|print-color-adjust)$/,
    /^(scroll-behavior|overscroll-behavior(-(x|y|block|inline))?|scroll-snap-(type|align|stop))$/,
    // SVG painting and geometry; a paint server or marker by url() may name a part of the page.
    /^(fill(-(opacity|rule))?|stroke(-(width|opacity|linecap|linejoin|miterlimit|dasharray|dashoffset))?|paint-order)$/,
    /^(stop-(color|opacity)|flood-(color|opacity)|lighting-color|marker(-(start|mid|end))?|shape-rendering|vector-effect)$/,
    /^(dominant-baseline|alignment-baseline|baseline-shift|text-anchor|color-interpolation(-filters)?|color-rendering|image-rendering)$/,
    /^(x|y|cx|cy|r|rx|ry|d)$/,
    // A font face's descriptors (its family, weight and style are above).
    /^(src|font-display|unicode-range|ascent-override|descent-override|line-gap-override)$/,
    // A value's own variables, each walked where it is set as any value is.
    /^--/
];

// Functions a kept value may hold, by what they compute; none loads but url().
var KEPT_FUNCTIONS = [
    // The only function that loads (see urlAllowed).
    'url',
    // Colours.
    'rgb', 'rgba', 'hsl', 'hsla', 'hwb', 'lab', 'lch', 'oklab', 'oklch', 'color', 'color-mix', 'light-dark',
    // Arithmetic on lengths, numbers and angles.
    'calc', 'min', 'max', 'clamp', 'round', 'mod', 'rem', 'abs', 'sign', 'sin', 'cos', 'tan', 'asin', 'acos',
    'atan', 'atan2', 'pow', 'sqrt', 'hypot', 'log', 'exp',
    // A value's own variables: what they hold is walked where it is set.
    'var',
    // Images drawn, not loaded.
    'linear-gradient', 'radial-gradient', 'conic-gradient', 'repeating-linear-gradient',
    'repeating-radial-gradient', 'repeating-conic-gradient',
    // Transforms.
    'matrix', 'matrix3d', 'translate', 'translatex', 'translatey', 'translatez', 'translate3d', 'scale',
    'scalex', 'scaley', 'scalez', 'scale3d', 'rotate', 'rotatex', 'rotatey', 'rotatez', 'rotate3d', 'skew',
    'skewx', 'skewy', 'perspective',
    // Timing of transitions and animations.
    'cubic-bezier', 'steps', 'linear',
    // Filters drawn on the box.
    'blur', 'brightness', 'contrast', 'drop-shadow', 'grayscale', 'hue-rotate', 'invert', 'opacity', 'saturate',
    'sepia',
    // Shapes of a clip, drawn from numbers.
    'inset', 'circle', 'ellipse', 'polygon', 'rect', 'xywh',
    // Grid tracks.
    'repeat', 'minmax', 'fit-content',
    // Counters in generated text.
    'counter', 'counters',
    // A font face's local font and the format of its source.
    'local', 'format', 'tech'
];

var addressAllowed = function(address, origins, forSheet) {
    var text = String(address).trim();
    // Nothing, or a part of the page itself (an SVG gradient, a filter).
    if (text === '' || text[0] === '#') return !forSheet;
    // A data image, drawn as an image; no other data: document stands in a sheet.
    if (/^data:/i.test(text)) return !forSheet && /^data:image\/[a-z0-9.+-]+[;,]/i.test(text);
    try {
        return origins.indexOf(new URL(text, location.href).origin) !== -1;
    } catch (e) {
        return false;
    }
};

var propertyKept = function(name) {
    return KEPT_PROPERTIES.some(function(pattern) { return pattern.test(name); });
};

// Whether a value's tokens hold only kept functions, and load only from the
// origins: an address stands only in url(), as its one argument.
var tokensKept = function(tokens, origins) {
    for (var i = 0; i < tokens.length; i++) {
        var token = tokens[i];
        if (token.type === 'bad' || token.type === 'at') return false;
        if (token.type === 'url' && !addressAllowed(token.value, origins, false)) return false;
        if (token.type !== 'function') continue;
        if (KEPT_FUNCTIONS.indexOf(token.value) === -1) return false;
        if (token.value !== 'url') continue;
        var address = tokens[i + 1];
        var close = tokens[i + 2];
        if (!address || address.type !== 'string' || !close || close.type !== 'close' || close.value !== ')' ||
            !addressAllowed(address.value, origins, false))
            return false;
        i += 2;
    }
    return true;
};
var valueKept = function(text, origins) {
    return tokensKept(tokenize(String(text)), origins);
};

// A block's declarations as the parser writes them out: each its name and
// its value's tokens, split at the semicolons outside brackets.
var declarationsOf = function(style) {
    var tokens = tokenize(style.cssText);
    var out = [];
    var depth = 0;
    var start = 0;
    for (var i = 0; i <= tokens.length; i++) {
        if (i < tokens.length) {
            var type = tokens[i].type;
            if (type === 'open' || type === 'function') depth++;
            if (type === 'close') depth = Math.max(0, depth - 1);
            if (type !== 'semicolon' || depth > 0) continue;
        }
        var declaration = tokens.slice(start, i);
        start = i + 1;
        if (!declaration.length) continue;
        var named = declaration[0].type === 'ident' && declaration[1] && declaration[1].type === 'colon';
        out.push({name: named ? declaration[0].value : null, value: declaration.slice(named ? 2 : 1)});
    }
    return out;
};
// The names of a block's declarations the walk does not keep (null for one
// it cannot name).
var badDeclarations = function(style, origins) {
    return declarationsOf(style)
        .filter(function(declaration) {
            return declaration.name === null || !propertyKept(declaration.name.toLowerCase()) ||
                !tokensKept(declaration.value, origins);
        })
        .map(function(declaration) { return declaration.name; });
};
// Removes what is not kept; false when the block could not be made clean
// (the caller drops it whole).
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
// Whether the walk keeps the rule, cleaned in place.
var keepRule = function(rule, origins) {
    var kind = ruleKind(rule);
    var reads = Object.prototype.hasOwnProperty.call(KEPT_RULES, kind) ? KEPT_RULES[kind] : null;
    if (reads === null) return false;
    if (reads === 'import') return addressAllowed(rule.href, origins, true);
    if (reads === 'style' && (!rule.style || !cleanDeclarations(rule.style, origins))) return false;
    if (reads === 'group' && !rule.cssRules) return false;
    // A style rule may hold rules nested in it.
    return !rule.cssRules || cleanRuleList(rule.cssRules, rule, origins);
};
// Cleans a rule list in place, every rule at every depth; false when
// something could not be removed.
var cleanRuleList = function(list, owner, origins) {
    var clean = true;
    for (var i = list.length - 1; i >= 0; i--) {
        var rule = list[i];
        if (keepRule(rule, origins)) continue;
        try {
            // A keyframes rule removes a frame by its key, every other list by its place.
            owner.deleteRule(ruleKind(owner) === 'CSSKeyframesRule' ? rule.keyText : i);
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
// as written when none loads from elsewhere and it holds no rule (which this
// parser drops unread, and another browser may read), else the cleaned
// declarations.
var scratch = inertDocument.createElement('div');
var cleanStyleAttribute = function(value, origins) {
    scratch.setAttribute('style', value);
    if (!badDeclarations(scratch.style, origins).length && value.indexOf('{') === -1) return value;
    if (!cleanDeclarations(scratch.style, origins)) return '';
    return scratch.style.cssText;
};
// Attributes the browser reads as a CSS property's value (SVG presentation
// attributes), any of which may name a document or an image to load.
var PRESENTATION_ATTRS =
    ['fill', 'stroke', 'filter', 'mask', 'clip-path', 'marker-start', 'marker-mid', 'marker-end', 'cursor'];
var presentationValueAllowed = function(name, value, origins) {
    if (!valueKept(value, origins)) return false;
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
