// The compiler of the formula language. The text is split at one operator at a time (the operator
// table in order, the last occurrence with balanced brackets to its right), then matched against the
// names; operands that are numbers become constants of their node, the others child nodes.
//
// BuildNode works on one blank-free copy of the whole text with one byte per character and indexes it
// once: every operand text is a window of that copy, the bracket balance right of an occurrence is a
// difference of prefix sums, and the occurrences of each operator are kept sorted by that balance.
// So a node costs a few binary searches instead of rescans and copies of its text, and no text up to
// the edit field's 32,767 characters takes long. SplitFormula and FindOperator are the same steps on
// plain texts.
#include "formula/evalcomp.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <new>
#include <utility>
#include <locale.h>
#include <memory>
#include <vector>

#include "platform/Errors.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

struct NumberShape {
    bool is_number = false;
    bool has_mantissa_digits = false;
};

// Whether `text` is a number, with `skip_digits(i)` giving the end of the digit run that starts at i.
template <typename SkipDigits>
NumberShape ScanNumber(std::string_view text, SkipDigits skip_digits) {
    NumberShape shape;
    const std::size_t n = text.size();
    std::size_t i = 0;
    if (i < n && IsSign(text[i])) {
        if (++i == n) return shape;  // the sign alone
    }
    std::size_t end = skip_digits(i);
    std::size_t digits = end - i;
    i = end;
    if (i < n && text[i] == '.') {
        end = skip_digits(i + 1);
        digits += end - (i + 1);
        i = end;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && IsSign(text[i])) ++i;
        end = skip_digits(i);
        if (end == i) return shape;  // an exponent needs a digit
        i = end;
    }
    shape.is_number = i == n && n > 0;
    shape.has_mantissa_digits = digits > 0;
    return shape;
}

NumberShape ScanPlainNumber(std::string_view text) {
    return ScanNumber(text, [text](std::size_t i) {
        while (i < text.size() && IsDigit(text[i])) ++i;
        return i;
    });
}

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// The value of a text of number syntax; a mantissa without digits is 0.
double NumberValue(std::string_view text, const NumberShape& shape) {
    const bool negative = !text.empty() && text[0] == '-';
    if (!shape.has_mantissa_digits) return negative ? -0.0 : 0.0;
    const std::string copy(text);
    const double value = strtod_l(copy.c_str(), nullptr, CLocale());
    // Beyond the 64-bit range the store faults; below it the value is 0 or a denormal. The text goes
    // with the error so that a refusal can name it.
    if (std::isinf(value)) Raise(ErrorKind::FloatOverflow, copy);
    return value;
}

// One byte per character: ASCII stays, any other character (a UTF-8 sequence, or a stray byte) becomes
// kForeign, which means nothing in the language.
constexpr char kForeign = '\x80';

std::size_t Utf8Continuations(unsigned char lead) {
    if (lead >= 0xC0 && lead < 0xE0) return 1;
    if (lead >= 0xE0 && lead < 0xF0) return 2;
    if (lead >= 0xF0 && lead < 0xF8) return 3;
    return 0;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The end of the character that starts at `i`.
std::size_t CharacterEnd(std::string_view text, std::size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t end = i + 1;
    for (std::size_t k = Utf8Continuations(lead); k > 0 && end < text.size(); --k, ++end)
        if (!IsContinuation(static_cast<unsigned char>(text[end]))) break;
    return end;
}

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

std::string OneBytePerCharacter(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = CharacterEnd(text, i);
        out += static_cast<unsigned char>(text[i]) < 0x80 ? text[i] : kForeign;
        i = end;
    }
    return out;
}

using OwnedNode = OwnedFormulaTree;

// The steps of SplitFormula after the blanks are gone, over windows [begin, end) of the indexed text.
class Compiler {
public:
    explicit Compiler(const std::string& text) : windows_(OneBytePerCharacter(WithoutBlanks(text))) {}

    int Size() const { return windows_.Size(); }

    // Fills `root` in the order of the language's recursive steps (operation, left operand with its
    // whole subtree, then right operand) with an explicit stack of the right operands still to do, so
    // no text is too deep. On an error the root keeps the links of its finished operands only.
    void Build(FormulaNode& root, int begin, int end) {
        ReleaseChildren(root);
        std::vector<Task> pending;
        Expand(root, begin, end, pending);
        bool root_right_started = false;
        try {
            while (!pending.empty()) {
                const Task task = pending.back();
                pending.pop_back();
                if (task.node == &root && task.right) root_right_started = true;
                FormulaNode*& link = task.right ? task.node->Right : task.node->Left;
                double& value = task.right ? task.node->RightValue : task.node->LeftValue;
                if (FormulaNode* child = FillOperand(value, task.operand)) {
                    link = child;
                    Expand(*child, task.operand.begin, task.operand.end, pending);
                }
            }
        } catch (...) {
            // The child under construction is not linked: free it with everything below it.
            FormulaNode*& unfinished = root_right_started ? root.Right : root.Left;
            ReleaseTree(unfinished);
            unfinished = nullptr;
            throw;
        }
    }

private:
    // An operand: a window of the text, or a constant that stands for a fixed text ("0", pi, e).
    struct Operand {
        int begin = 0, end = 0;
        bool constant = true;
        double value = 0;
    };
    static Operand Window(int begin, int end) { return {begin, end, false, 0}; }
    static Operand Constant(double value) { return {0, 0, true, value}; }

    struct Split {
        FormulaOperation operation = &OpIdentity;
        Operand left, right;
    };

    // One operand of a node still to be filled.
    struct Task {
        FormulaNode* node;
        Operand operand;
        bool right;
    };

    Split SplitWindow(int begin, int end) const {
        using Kind = FormulaWindows::Split::Kind;
        const FormulaWindows::Split split = windows_.SplitWindow(begin, end);
        switch (split.kind) {
        case Kind::Empty: break;
        case Kind::Number: return {&OpIdentity, Window(split.begin, split.end), Constant(0)};
        case Kind::Operator: {
            const FormulaWord& op = kFormulaOperators[split.word];
            const int after = split.at + static_cast<int>(op.Text.size());
            return {op.Operation, Window(split.begin, split.at), Window(after, split.end)};
        }
        case Kind::Name: {
            const FormulaWord& name = kFormulaNames[split.word];
            return {name.Operation, Window(split.begin + static_cast<int>(name.Text.size()), split.end), Constant(0)};
        }
        case Kind::Random: return {&OpRandomReal, Constant(0), Constant(0)};
        case Kind::RandomArgument: return {&OpRandomInteger, Window(split.begin + 3, split.end), Constant(0)};
        case Kind::X: return {&OpReadX, Constant(0), Constant(0)};
        case Kind::Y: return {&OpReadY, Constant(0), Constant(0)};
        case Kind::Z: return {&OpReadZ, Constant(0), Constant(0)};
        case Kind::Pi: return {&OpIdentity, Constant(PiValue()), Constant(0)};
        case Kind::E: return {&OpIdentity, Constant(EValue()), Constant(0)};
        case Kind::Unknown: break;
        }
        return {&OpIdentity, Constant(0), Constant(0)};
    }

    static double PiValue() {
        static const double value = FormulaNumberValue(kPiText);
        return value;
    }
    static double EValue() {
        static const double value = FormulaNumberValue(kEText);
        return value;
    }

    // A number or empty operand goes into the constant; anything else gets a new, still empty child
    // node, with 0 in the constant.
    FormulaNode* FillOperand(double& value, const Operand& operand) {
        if (operand.constant) {
            value = operand.value;
            return nullptr;
        }
        if (operand.begin >= operand.end) {
            value = 0;
            return nullptr;
        }
        if (windows_.IsNumber(operand.begin, operand.end)) {
            value = windows_.NumberValue(operand.begin, operand.end);
            return nullptr;
        }
        value = 0;
        return new FormulaNode();
    }

    // Sets the node's operation and queues its operands, the left one on top.
    void Expand(FormulaNode& node, int begin, int end, std::vector<Task>& pending) {
        const Split split = SplitWindow(begin, end);
        node.Operation = split.operation;
        pending.push_back({&node, split.right, true});
        pending.push_back({&node, split.left, false});
    }

    FormulaWindows windows_;
};

}  // namespace

FormulaWindows::FormulaWindows(std::string text) : text_(std::move(text)) {
    // Positions are ints; no edit field comes near this.
    if (text_.size() > INT_MAX / 2) throw std::bad_alloc();
    const int n = static_cast<int>(text_.size());
    balance_.resize(n + 1);
    digit_end_.resize(n + 1);
    balance_[0] = 0;
    for (int i = 0; i < n; ++i) balance_[i + 1] = balance_[i] + (text_[i] == '(') - (text_[i] == ')');
    digit_end_[n] = n;
    for (int i = n - 1; i >= 0; --i) digit_end_[i] = IsDigit(text_[i]) ? digit_end_[i + 1] : i;
    for (std::size_t op = 0; op < kFormulaOperators.size(); ++op) {
        const std::string_view word = kFormulaOperators[op].Text;
        std::vector<Occurrence>& found = occurrences_[op];
        for (int p = 0; p + static_cast<int>(word.size()) <= n; ++p)
            if (text_[p] == word[0] && text_.compare(p, word.size(), word) == 0) found.push_back({balance_[p + 1], p});
        std::sort(found.begin(), found.end());
    }
}

namespace {
NumberShape ShapeOf(const std::string& text, const std::vector<int>& digit_end, int begin, int end) {
    return ScanNumber(std::string_view(text).substr(begin, end - begin), [&digit_end, begin, end](std::size_t i) {
        return static_cast<std::size_t>(std::min(digit_end[begin + i], end) - begin);
    });
}
}  // namespace

bool FormulaWindows::IsNumber(int begin, int end) const { return ShapeOf(text_, digit_end_, begin, end).is_number; }

double FormulaWindows::NumberValue(int begin, int end) const {
    const NumberShape shape = ShapeOf(text_, digit_end_, begin, end);
    return shape.is_number ? ::NumberValue(std::string_view(text_).substr(begin, end - begin), shape) : 0;
}

// The last occurrence of operator `op` inside [begin, end) with balanced brackets to its right.
bool FormulaWindows::FindInWindow(std::size_t op, int begin, int end, int& position) const {
    const int last = end - static_cast<int>(kFormulaOperators[op].Text.size());
    if (last < begin) return false;
    const std::vector<Occurrence>& found = occurrences_[op];
    const Occurrence key{balance_[end], last};
    auto at = std::upper_bound(found.begin(), found.end(), key);
    if (at == found.begin()) return false;
    --at;
    if (at->balance != key.balance || at->position < begin) return false;
    position = at->position;
    return true;
}

// The first characters are compared before the calls: most windows begin with none of the names.
bool FormulaWindows::StartsWith(int begin, int end, std::string_view word) const {
    return end - begin >= static_cast<int>(word.size()) && text_[begin] == word[0] &&
           text_.compare(begin, word.size(), word) == 0;
}

bool FormulaWindows::Equals(int begin, int end, std::string_view word) const {
    return end - begin == static_cast<int>(word.size()) && text_[begin] == word[0] &&
           text_.compare(begin, word.size(), word) == 0;
}

FormulaWindows::Split FormulaWindows::SplitWindow(int begin, int end) const {
    using Kind = Split::Kind;
    for (;;) {
        if (begin >= end) return {Kind::Empty, begin, begin};
        if (IsNumber(begin, end)) return {Kind::Number, begin, end};
        for (std::size_t op = 0; op < kFormulaOperators.size(); ++op) {
            int p = 0;
            if (FindInWindow(op, begin, end, p)) return {Kind::Operator, begin, end, static_cast<int>(op), p};
        }
        if (text_[begin] != '(') break;
        // Drop the first character and the last, whatever it is.
        ++begin;
        end = std::max(begin, end - 1);
    }
    for (std::size_t name = 0; name < kFormulaNames.size(); ++name)
        if (StartsWith(begin, end, kFormulaNames[name].Text)) return {Kind::Name, begin, end, static_cast<int>(name)};
    if (Equals(begin, end, "rnd")) return {Kind::Random, begin, end};
    if (StartsWith(begin, end, "rnd")) return {Kind::RandomArgument, begin, end};
    if (Equals(begin, end, "x")) return {Kind::X, begin, end};
    if (Equals(begin, end, "y")) return {Kind::Y, begin, end};
    if (Equals(begin, end, "z")) return {Kind::Z, begin, end};
    if (Equals(begin, end, "pi")) return {Kind::Pi, begin, end};
    if (Equals(begin, end, "e")) return {Kind::E, begin, end};
    return {Kind::Unknown, begin, end};
}

void ReleaseChildren(FormulaNode& node) {
    ReleaseTree(node.Left);
    ReleaseTree(node.Right);
    node.Left = nullptr;
    node.Right = nullptr;
}

void ReleaseTree(FormulaNode* root) {
    // Rotates left subtrees up instead of recursing, so no tree is too deep to free.
    while (root) {
        if (FormulaNode* left = root->Left) {
            root->Left = left->Right;
            left->Right = root;
            root = left;
        } else {
            FormulaNode* right = root->Right;
            delete root;
            root = right;
        }
    }
}

FormulaNode* BuildNode(FormulaNode* node, const std::string& text) {
    Compiler compiler(text);
    if (node) {
        compiler.Build(*node, 0, compiler.Size());
        return node;
    }
    OwnedNode fresh(new FormulaNode());
    compiler.Build(*fresh, 0, compiler.Size());
    return fresh.release();
}

std::size_t FormulaCharacterEnd(std::string_view text, std::size_t i) { return CharacterEnd(text, i); }

bool IsFormulaNumber(std::string_view text) { return ScanPlainNumber(text).is_number; }

double FormulaNumberValue(std::string_view text) {
    const NumberShape shape = ScanPlainNumber(text);
    return shape.is_number ? NumberValue(text, shape) : 0;
}

bool FindOperator(std::string_view text, std::string_view op, std::size_t& position) {
    const std::size_t n = text.size(), k = op.size();
    if (n < k || k == 0) return false;
    // One scan from the end keeps the balance of everything right of the candidate.
    int balance = 0;
    for (std::size_t i = n - k + 1; i < n; ++i) balance += (text[i] == '(') - (text[i] == ')');
    for (std::size_t p = n - k + 1; p-- > 0;) {
        if (text.compare(p, k, op) == 0 && balance == 0) {
            position = p + 1;
            return true;
        }
        balance += (text[p] == '(') - (text[p] == ')');
    }
    return false;
}

FormulaSplit SplitFormula(const std::string& text) {
    std::string s = text;
    for (;;) {
        if (s.empty()) return {&OpIdentity, "0", ""};
        s = WithoutBlanks(s);
        if (s.empty()) return {&OpIdentity, "0", ""};
        if (IsFormulaNumber(s)) return {&OpIdentity, s, ""};
        for (const FormulaWord& op : kFormulaOperators) {
            std::size_t p = 0;
            if (FindOperator(s, op.Text, p))
                return {op.Operation, s.substr(0, p - 1), s.substr(p - 1 + op.Text.size())};
        }
        if (s[0] != '(') break;
        // Drop the first character and the last one, a whole character even where it takes several bytes.
        std::size_t last = 1;
        for (std::size_t i = 1; i < s.size(); i = CharacterEnd(s, i)) last = i;
        s = s.size() > 1 ? s.substr(1, last - 1) : std::string();
    }
    for (const FormulaWord& name : kFormulaNames)
        if (s.starts_with(name.Text))
            return {name.Operation, s.substr(name.Text.size()), ""};
    if (s == "rnd") return {&OpRandomReal, "", ""};
    if (s.starts_with("rnd")) return {&OpRandomInteger, s.substr(3), ""};
    if (s == "x") return {&OpReadX, "", ""};
    if (s == "y") return {&OpReadY, "", ""};
    if (s == "z") return {&OpReadZ, "", ""};
    if (s == "pi") return {&OpIdentity, std::string(kPiText), ""};
    if (s == "e") return {&OpIdentity, std::string(kEText), ""};
    return {&OpIdentity, "", ""};
}
