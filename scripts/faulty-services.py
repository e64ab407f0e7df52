#!/usr/bin/env python3
"""Writes the fault service's wrappers from the core's service interfaces.

The interfaces are found, not listed: every class of corelib/RIRavaRodidirov
that can be installed (a static setShared taking it, or a ServiceLocator
setter) is one. Each gets a wrapper overriding every virtual call: a call
with a completion handler, a promise or a form's script delegate (its run's
end is the answer) goes through the fault plan, any other call passes
through and is counted. A virtual the reader cannot take
apart stops the build, so no call is left out unnoticed.

Usage: faulty-services.py CORELIB_DIR OUTPUT.cpp
"""

import re
import sys
from pathlib import Path


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", " ", text)


def matching(text, start, open_char, close_char):
    depth = 0
    for i in range(start, len(text)):
        if text[i] == open_char:
            depth += 1
        elif text[i] == close_char:
            depth -= 1
            if depth == 0:
                return i
    raise SystemExit(f"unbalanced {open_char} at {start}")


def split_top(text, sep):
    parts, depth, current = [], 0, ""
    for ch in text:
        if ch in "<([{":
            depth += 1
        elif ch in ">)]}":
            depth -= 1
        if ch == sep and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += ch
    if current.strip():
        parts.append(current)
    return parts


def class_bodies(text):
    """(name, bases, body) of each class defined in the text."""
    for found in re.finditer(r"\bclass\s+(\w+)\s*(final\s*)?(:[^{;]*)?\{", text):
        start = found.end() - 1
        end = matching(text, start, "{", "}")
        yield found.group(1), (found.group(3) or "").strip(), text[start + 1:end]


def statements(body):
    """The member declarations of a class body, inline bodies dropped."""
    out, current, i = [], "", 0
    while i < len(body):
        ch = body[i]
        if ch == "{":
            end = matching(body, i, "{", "}")
            if current.strip().startswith("virtual") or "(" in current:
                out.append(current.strip() + " {}")
                current = ""
            else:
                current += body[i:end + 1]
            i = end + 1
            continue
        if ch == ";":
            out.append(current.strip())
            current = ""
        else:
            current += ch
        i += 1
    out = [re.sub(r"^((public|protected|private)\s*:\s*)+", "", s) for s in out]
    return [s for s in out if s]


def parse_param(text, index):
    text = text.strip()
    text = split_top(text, "=")[0].strip() if "=" in text else text
    named = re.match(r"^(.*?[\w>&*\s])\s*\b(\w+)$", text)
    if named and not re.fullmatch(r"(const\s+)?[\w:]+", text) and named.group(1).strip():
        kind, name = named.group(1).strip(), named.group(2)
        if kind in ("const", "unsigned", "signed"):
            kind, name = text, f"arg{index}"
    else:
        kind, name = text, f"arg{index}"
    return kind, name


# The delegate a form's scripts answer through (FormServices.h).
RESPONDER = "FormResponseDelegate"
# The answers of a form's writes, which carry their key in the form they send.
WRITE_ANSWERS = ("SubmitResponse", "SaveDraftResponse")


class Method:
    def __init__(self, interface, statement, handlers):
        self.interface = interface
        decl = re.sub(r"\s+", " ", statement[len("virtual"):].strip())
        decl = re.sub(r"\s*\{\}$", "", decl)
        decl = re.sub(r"\s*=\s*0$", "", decl)
        depth, open_at = 0, -1
        for i, ch in enumerate(decl):
            if ch == "<":
                depth += 1
            elif ch == ">":
                depth -= 1
            elif ch == "(" and depth == 0:
                open_at = i
                break
        if open_at < 0:
            raise SystemExit(f"{interface}: cannot read '{statement}'")
        close_at = matching(decl, open_at, "(", ")")
        head = decl[:open_at].strip()
        named = re.match(r"^(.*\S)\s+(\w+)$", head)
        if not named:
            raise SystemExit(f"{interface}: cannot read '{statement}'")
        self.returns, self.name = named.group(1), named.group(2)
        tail = decl[close_at + 1:].strip()
        if tail not in ("", "const"):
            raise SystemExit(f"{interface}::{self.name}: cannot read '{tail}'")
        self.const = tail == "const"
        self.params = [parse_param(p, i) for i, p in enumerate(split_top(decl[open_at + 1:close_at], ","))]
        self.handler = None
        for i, (kind, _) in enumerate(self.params):
            answered = re.fullmatch(r"CompletionHandler<(.+)>", kind) or (
                kind in handlers and re.fullmatch(r"(.+)", handlers[kind]))
            if answered:
                self.handler = (i, answered.group(1))
                break
        promised = re.fullmatch(r"Promises::Promise<(.+)>", self.returns)
        self.promise = promised.group(1) if promised and not self.handler else None
        # A call answered through its delegate (a form's scripts): the
        # delegate's parameter and the field path the run is for.
        self.responder = None
        if not self.handler and not self.promise:
            delegates = [i for i, (kind, _) in enumerate(self.params) if kind == RESPONDER]
            paths = [name for kind, name in self.params if re.fullmatch(r"(const )?FieldAccessPath&?", kind)]
            if delegates:
                if not paths:
                    raise SystemExit(f"{interface}::{self.name}: answered through its delegate, but names no field")
                self.responder = (delegates[0], paths[0])
        # A write carries the key of its attempt: a writeKey of its own, or
        # the form it sends, answered as a write is.
        answer = self.handler[1] if self.handler else self.promise
        self.write = not self.responder and (any(name == "writeKey" for _, name in self.params) or
                                             answer in WRITE_ANSWERS)

    def signature(self):
        params = ", ".join(f"{kind} {name}" for kind, name in self.params)
        return f"{self.returns} {self.name}({params}){' const' if self.const else ''} override"

    def arguments(self, answer=None):
        names = []
        for i, (kind, name) in enumerate(self.params):
            if self.handler and i == self.handler[0]:
                names.append(f"std::move({answer})")
            elif answer and self.responder and i == self.responder[0]:
                names.append(answer)
            elif kind.startswith("Base::UniqueFunction") or kind.startswith("CompletionHandler"):
                names.append(f"std::move({name})")
            else:
                names.append(name)
        return ", ".join(names)

    def kept(self, signature, body):
        """A write's request as a call of its own, its arguments copied, so
        that it can be held and sent on later."""
        if not self.write:
            return ""
        others = [name for i, (_, name) in enumerate(self.params) if not self.handler or i != self.handler[0]]
        captures = ", ".join(["inner = m_inner"] + others)
        return (f", [&] {{ return Kept<{signature}>([{captures}]"
                f"{'(CompletionHandler<' + self.handler[1] + '> answer) mutable' if self.handler else '()'} "
                f"{{ {body.replace('m_inner->', 'inner->')} }}); }}")

    def body(self):
        call = f'CallName{{"{self.interface}", "{self.name}"}}'
        others = [name for i, (_, name) in enumerate(self.params) if not self.handler or i != self.handler[0]]
        before = f"before(m_state, {call}{''.join(', ' + n for n in others)});"
        if self.handler:
            index, answered = self.handler
            handler = self.params[index][1]
            forward = f"m_inner->{self.name}({self.arguments('answer')});"
            kept = self.kept(f"void(CompletionHandler<{answered}>)", forward)
            return (f"{before}\n        route<{answered}>(m_state, {call}, std::move({handler}), "
                    f"[&](CompletionHandler<{answered}> answer) {{ {forward} }}{kept});")
        if self.responder:
            index, path = self.responder
            delegate = self.params[index][1]
            return (f"{before}\n        routeResponder(m_state, {call}, {path}, {delegate}, "
                    f"[&](FormResponseDelegate answer) {{ m_inner->{self.name}({self.arguments('answer')}); }});")
        if self.promise:
            forward = f"return m_inner->{self.name}({self.arguments()});"
            kept = self.kept(f"Promises::Promise<{self.promise}>()", forward)
            return (f"{before}\n        return routePromise<{self.promise}>(m_state, {call}, "
                    f"[&] {{ {forward} }}{kept});")
        ret = "" if self.returns == "void" else "return "
        return f"count(m_state, {call});\n        {ret}m_inner->{self.name}({self.arguments()});"


def interfaces(corelib):
    headers = sorted((corelib / "RIRavaRodidirov").rglob("*.h"))
    texts = {h: strip_comments(h.read_text()) for h in headers}
    classes = {}
    for header, text in texts.items():
        for name, bases, body in class_bodies(text):
            classes.setdefault(name, (header, bases, body))
    seats = {}
    for name, (header, bases, body) in classes.items():
        if re.search(rf"static\s+void\s+setShared\s*\(\s*std::shared_ptr<{name}>", body):
            getter = None
            for candidate in ("installed", "shared"):
                if re.search(rf"static\s+std::shared_ptr<{name}>\s+{candidate}\s*\(\s*\)", body):
                    getter = f"{name}::{candidate}()"
                    break
            if not getter:
                raise SystemExit(f"{name} can be installed but not read back: give it installed()")
            seats[name] = (getter, f"{name}::setShared")
    _, _, locator = classes["ServiceLocator"]
    for setter, name in re.findall(r"static\s+void\s+(set\w+)\s*\(\s*std::shared_ptr<(\w+)>", locator):
        getter = re.search(rf"static\s+std::shared_ptr<{name}>\s+(\w+)\s*\(\s*\)", locator)
        if name in classes and getter:
            seats[name] = (f"ServiceLocator::{getter.group(1)}()", f"ServiceLocator::{setter}")
    definitions = {}
    for header, text in texts.items():
        for kind in re.findall(r"\b(?:struct|class)\s+(\w+)\s*(?:final\s*)?(?::[^{;]*)?\{", text):
            definitions.setdefault(kind, header)
        for kind in re.findall(r"\busing\s+(\w+)\s*=", text):
            definitions.setdefault(kind, header)
    found = []
    for name in sorted(seats):
        header, bases, body = classes[name]
        if bases:
            raise SystemExit(f"{name} inherits ({bases}): the wrapper would miss its base's calls")
        handlers = {}
        for alias, answered in re.findall(
                r"using\s+(\w+)\s*=\s*Base::UniqueFunction<void\(Base::Expected<(.+?), Base::Error>\)>", body):
            handlers[alias] = answered
        methods = []
        for statement in statements(body):
            if re.match(r"virtual\s+~", statement):
                continue
            if statement.startswith("virtual"):
                methods.append(Method(name, statement, handlers))
            elif re.search(r"\bvirtual\b", statement):
                raise SystemExit(f"{name}: cannot read '{statement}'")
        needed = {header}
        for method in methods:
            words = " ".join([method.returns] + [kind for kind, _ in method.params])
            for word in re.findall(r"\w+", words):
                if word in definitions:
                    needed.add(definitions[word])
        found.append((name, needed, seats[name], methods))
    return found


def accessor(name, getter):
    """The road callers take to the interface: its guarded shared()."""
    if getter.startswith("ServiceLocator::") or getter == f"{name}::installed()":
        return f"{name}::shared()"
    return getter


def probes(name, getter, methods):
    """One probe per overload of every call (a static member of the
    wrapper, where the interface's own names are seen): asks it through the
    callers' road with sample arguments and reports each answer."""
    road = accessor(name, getter)
    out = ["    static void addProbes(std::vector<CallProbe>& probes) {"]
    for method in methods:
        later = method.handler is not None or method.promise is not None or method.responder is not None
        answered = method.handler[1] if method.handler else method.promise
        if method.responder:
            answered = "WorkFlowChangeSet"
        lines, args = [], []
        for i, (kind, param) in enumerate(method.params):
            if method.handler and i == method.handler[0]:
                args.append(f"tellAnswer<{answered}>(answer)")
                continue
            if method.responder and i == method.responder[0]:
                # Told the run's end, with the error it completed with.
                args.append("FormResponseDelegate(probeResponder(answer))")
                continue
            lines.append(f"decltype(auto) {param} = sample<std::remove_cvref_t<{kind}>>();")
            args.append(f"std::move({param})" if "Function" in kind or "function" in kind else param)
        call = f"service->{method.name}({', '.join(args)})"
        if method.promise:
            # A write's answer after the time-out is heard too.
            lines.append(f"callguard::LateAnswerTo<{answered}> late("
                         f"std::make_shared<CompletionHandler<{answered}>>(tellAnswer<{answered}>(answer)));")
            call = f"{call}.tap(TellAnswer<{answered}>{{answer}})"
        elif not later:
            call = f"{call}; answer(std::string())"
        empty = f"&answerEmpty<{answered}>" if later else "nullptr"
        # Captureless, the probe goes in as a function pointer: one std::function for every probe.
        out.append(f'        probes.push_back({{"{name}::{method.name}", {"true" if later else "false"}, '
                   f"+[](Answer answer) {{")
        out.append(f"            auto* service = road({road});")
        out.append("            if (!service) return false;")
        for line in lines:
            out.append(f"            {line}")
        out.append(f"            {call};")
        out.append("            return true;")
        out.append(f"        }}, {empty}}});")
    out.append("    }")
    return out


def main():
    corelib, output = Path(sys.argv[1]), Path(sys.argv[2])
    found = interfaces(corelib)
    out = ["// Generated by scripts/faulty-services.py from the core's service interfaces; do not edit.",
           '#include "support/CallProbes.h"', '#include "support/FaultyCoreRoutes.h"', ""]
    headers = {"RIRavaRodidirov/ServiceLocator.h", "RIRavaRodidirov/CallGuard.h"}
    for _, needed, _, _ in found:
        headers |= {str(h.relative_to(corelib)) for h in needed}
    for header in sorted(headers):
        out.append(f'#include "{header}"')
    out += ["", '#include "Foundation/Data.h"', "", "namespace faults::detail {", "", "using namespace RIRavaRodidirov;", "using Answer = CallProbe::Answer;", "", "namespace {", ""]
    for name, _, (getter, _), methods in found:
        out.append(f"class Faulty{name} final : public {name} {{")
        out.append("public:")
        out.append(f"    Faulty{name}(std::shared_ptr<{name}> inner, std::shared_ptr<State> state)")
        out.append("        : m_inner(std::move(inner)), m_state(std::move(state)) {}")
        for method in methods:
            out.append(f"    {method.signature()} {{")
            out.append(f"        {method.body()}")
            out.append("    }")
        out += probes(name, getter, methods)
        out.append("")
        out.append("private:")
        out.append(f"    std::shared_ptr<{name}> m_inner;")
        out.append("    std::shared_ptr<State> m_state;")
        out.append("};")
        out.append("")
    out += ["}  // namespace", "", "void installWrappers(const std::shared_ptr<State>& state) {"]
    for name, _, (getter, setter), _ in found:
        out.append(f"    if (auto inner = {getter}) {{")
        out.append(f"        {setter}(std::make_shared<Faulty{name}>(inner, state));")
        out.append(f"        state->restore.push_back([inner] {{ {setter}(inner); }});")
        out.append("    }")
    out += ["}", "", "std::vector<CallProbe> callProbes() {", "    std::vector<CallProbe> probes;"]
    for name, _, _, _ in found:
        out.append(f"    Faulty{name}::addProbes(probes);")
    out += ["    return probes;", "}", "", "std::vector<CallName> wrappedCalls() {", "    return {"]
    for name, _, _, methods in found:
        for method in sorted({m.name for m in methods}):
            out.append(f'        {{"{name}", "{method}"}},')
    out += ["    };", "}", "", "std::vector<CallName> writeCalls() {", "    return {"]
    for name, _, _, methods in found:
        for method in sorted({m.name for m in methods if m.write}):
            out.append(f'        {{"{name}", "{method}"}},')
    out += ["    };", "}", "", "}  // namespace faults::detail", ""]
    text = "\n".join(out)
    if not output.exists() or output.read_text() != text:
        output.parent.mkdir(parents=True, exist_ok=True)
        output.write_text(text)


if __name__ == "__main__":
    main()
