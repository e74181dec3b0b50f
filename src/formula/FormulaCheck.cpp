#include "formula/FormulaCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "formula/evalcomp.h"
#include "platform/Errors.h"

namespace {

constexpr char kForeign = '\x80';  // any character outside ASCII, as the compiler sees it

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

std::string Quoted(const std::string& text) { return "«" + text + "»"; }

bool IsWordOperator(std::string_view op) { return IsLetter(op[0]); }
bool IsComparison(std::string_view op) {
    return op == "<>" || op == "<=" || op == ">=" || op == ">" || op == "<" || op == "=";
}

// Cyrillic letters that look like Latin ones, as a student with a Ukrainian keyboard types them.
struct LookAlike {
    std::string_view cyrillic, latin;
};
constexpr std::array<LookAlike, 16> kLookAlikes = {{
    {"х", "x"}, {"у", "y"}, {"е", "e"}, {"о", "o"}, {"р", "p"}, {"с", "c"}, {"а", "a"}, {"і", "i"},
    {"Х", "x"}, {"У", "y"}, {"Е", "e"}, {"О", "o"}, {"Р", "p"}, {"С", "c"}, {"А", "a"}, {"І", "i"},
}};

// Everything a name may be besides the functions.
constexpr std::array<std::string_view, 7> kWholeNames = {"x", "y", "z", "pi", "e", "rnd", "not"};

std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// One operand of the tree as the compiler splits it, over a window [begin, end) of the blank-free text.
struct Node {
    enum class Kind : unsigned char { Empty, Number, Binary, Function, Variable, Constant, Random, Unknown };
    Kind kind = Kind::Empty;
    bool bracketed = false;  // Function: the argument begins with a bracket
    int left = -1;           // Binary: the left operand; Function and Random: the argument
    int right = -1;
    std::string_view word;   // the operator, function, variable, constant or number text (in the tables or the text)
};

// A "-" or "+" that splits a text whose left part ends in an operator: "2*-x" splits as "2*" and "x".
struct SignAfter {
    int at = -1;                   // the sign's index in the blank-free text; -1: none
    int rightBegin = 0, rightEnd = 0;  // its right operand
    explicit operator bool() const { return at >= 0; }
};

// A finding's message and replacement, written when the finding is asked for.
struct FindingTexts {
    std::string message, replacement;
};

// Ordinary precedence: comparisons, then + and −, then · and /, then powers. The word operators have no
// ordinary place and are always grouped.
int OrdinaryLevel(std::string_view op) {
    if (IsComparison(op)) return 1;
    if (op == "+" || op == "-") return 2;
    if (op == "^") return 4;
    return 3;
}

std::size_t LanguageOrder(std::string_view op) {
    for (std::size_t i = 0; i < kFormulaOperators.size(); ++i)
        if (kFormulaOperators[i].Text == op) return i;
    return kFormulaOperators.size();
}

// Whole-text names and functions, as a name typed in another case or with a slip may have meant.
const std::vector<std::string_view>& KnownNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all(kWholeNames.begin(), kWholeNames.end());
        for (const FormulaWord& name : kFormulaNames) all.push_back(name.Text);
        return all;
    }();
    return names;
}

// The compiler reads a text without its blanks, so "e - 5" in a reading would come back as the number e-5
// (0, with no digits before its exponent): a name or number that ends in e or E before a sign and a digit
// goes in brackets, "(e) - 5". One pass over the reading.
std::string KeepExponentsApart(const std::string& reading) {
    const auto isDigit = [](char c) { return (c >= '0' && c <= '9') || c == '.'; };
    const auto inToken = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '_';
    };
    std::string out;
    std::size_t token = 0;  // where the token being copied starts in `out`
    for (std::size_t i = 0; i < reading.size(); ++i) {
        const char c = reading[i];
        if (!out.empty() && !inToken(out.back())) token = out.size();
        out += c;
        if ((c == 'e' || c == 'E') && i + 4 < reading.size() && reading[i + 1] == ' ' &&
            (reading[i + 2] == '-' || reading[i + 2] == '+') && reading[i + 3] == ' ' && isDigit(reading[i + 4])) {
            out.insert(token, 1, '(');
            out += ')';
        }
    }
    return out;
}

}  // namespace

// The text split once by FormulaWindows, as the compiler splits it, into a tree walked with a stack of
// its own: each window is split in a few binary searches, so the whole costs n log n, and no depth of the
// text takes the thread's stack.
class FormulaAnalysis::Impl {
public:
    Impl(std::string_view text, FormulaContext context) : context_(context), text_(text), windows_(Prepare(text)) {
        CheckWhole();
        if (!s().empty()) Analyse();
        // Errors first, each group in the order of the text, findings at one place in the order found: the
        // keys sort by level, place and the order found at once.
        std::vector<std::uint64_t> keys(findings_.size());
        for (std::size_t i = 0; i < findings_.size(); ++i)
            keys[i] = (std::uint64_t{findings_[i].level == FindingLevel::Error ? 0u : 1u} << 63) |
                      (std::uint64_t{findings_[i].position} << 32) | i;
        std::sort(keys.begin(), keys.end());
        order_.resize(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) order_[i] = static_cast<std::uint32_t>(keys[i]);
    }

    std::size_t Count() const { return whole_.size() + findings_.size(); }

    FormulaFinding Finding(std::size_t index) const {
        if (index >= Count()) throw std::out_of_range("FormulaAnalysis::Finding");
        const PendingFinding& pending = Pending(index);
        FindingTexts texts = pending.write ? pending.write(*this, pending.quote) : texts_[pending.texts];
        return {pending.position, pending.length, pending.level, std::move(texts.message), std::move(texts.replacement)};
    }

    bool HasError() const { return Count() > 0 && Pending(0).level == FindingLevel::Error; }

    std::string Reading() const {
        if (root_ < 0) return "0";
        // Written in the order of the text from a stack of steps: a node to open, a binary node whose left
        // operand is written, a node to close. A chain takes one step of the stack for each of its operators.
        enum class Phase : unsigned char { Open, Middle, Close };
        struct Item {
            int node, parent;
            Phase phase;
            bool right, brackets;
        };
        std::string out;
        out.reserve(2 * s().size() + 8);
        // The thread keeps the stack's memory from one reading to the next: a key touches no fresh pages for it.
        static thread_local std::vector<Item> stack;
        stack.clear();
        stack.push_back({root_, -1, Phase::Open, false, false});
        while (!stack.empty()) {
            const Item item = stack.back();
            stack.pop_back();
            const Node& node = nodes_[item.node];
            if (item.phase == Phase::Close) {
                if (node.kind != Node::Kind::Binary) out += ')';
                if (item.brackets) out += ')';
                continue;
            }
            if (item.phase == Phase::Middle) {
                const bool unary = nodes_[node.left].kind == Node::Kind::Empty && (node.word == "-" || node.word == "+");
                const bool spaced = IsComparison(node.word) || IsWordOperator(node.word) ||
                                    ((node.word == "+" || node.word == "-") && !unary);
                if (spaced) out += ' ';
                out += node.word;
                if (spaced) out += ' ';
                if (item.brackets) stack.push_back({item.node, -1, Phase::Close, false, true});
                stack.push_back({node.right, item.node, Phase::Open, true, false});
                continue;
            }
            const bool brackets = NeedsBrackets(item.node, item.parent, item.right);
            if (brackets) out += '(';
            switch (node.kind) {
            case Node::Kind::Empty:
            case Node::Kind::Unknown: out += '0'; break;
            case Node::Kind::Number:
            case Node::Kind::Variable:
            case Node::Kind::Constant: out += node.word; break;
            case Node::Kind::Random:
                if (node.left < 0) {
                    out += "rnd";
                    break;
                }
                out += "rnd(";
                stack.push_back({item.node, -1, Phase::Close, false, brackets});
                stack.push_back({node.left, -1, Phase::Open, false, false});
                continue;
            case Node::Kind::Function:
                out += node.word;
                out += '(';
                stack.push_back({item.node, -1, Phase::Close, false, brackets});
                stack.push_back({node.left, -1, Phase::Open, false, false});
                continue;
            case Node::Kind::Binary: {
                const bool unary = nodes_[node.left].kind == Node::Kind::Empty && (node.word == "-" || node.word == "+");
                stack.push_back({item.node, -1, Phase::Middle, false, brackets});
                if (!unary) stack.push_back({node.left, item.node, Phase::Open, false, false});
                continue;
            }
            }
            if (brackets) out += ')';
        }
        return KeepExponentsApart(out);
    }

private:
    // What a finding whose texts are written later quotes, and the writer of its texts.
    struct Quote {
        std::uint32_t begin = 0, end = 0, at = 0;
        int node = -1;
        SignAfter sign;
        bool blanks = false;
    };
    using Writer = FindingTexts (*)(const Impl& self, const Quote& quote);
    struct PendingFinding {
        std::uint32_t position, length;
        FindingLevel level;
        std::uint32_t texts;  // when write is nullptr: the texts are texts_[texts]
        Writer write;
        Quote quote;
    };

    // One step of the walk over the tree: a window to split, or a node whose operands are done.
    struct Task {
        enum class Step : unsigned char { Visit, RightOperand, FinishBinary, FinishFunction };
        Step step = Step::Visit;
        bool right = false;  // Visit: the operand is its node's right one
        int node = -1;       // Visit: the node the operand belongs to (-1: the root); Finish: the node
        int begin = 0, end = 0;
        int at = 0;          // RightOperand, FinishBinary: the operator's place; FinishFunction: the argument's
        SignAfter sign;      // Visit: a sign whose left operand may end here; RightOperand, FinishBinary: the one that does
    };
    static Task VisitTask(std::size_t begin, std::size_t end, SignAfter sign, int node, bool right) {
        return {Task::Step::Visit, right, node, static_cast<int>(begin), static_cast<int>(end), 0, sign};
    }
    static Task FinishTask(Task::Step step, int node, std::size_t begin, std::size_t end, std::size_t at, SignAfter sign) {
        return {step, false, node, static_cast<int>(begin), static_cast<int>(end), static_cast<int>(at), sign};
    }

    // Notes where each character begins; gives the text without blanks, one byte per character.
    std::string Prepare(std::string_view text) {
        std::string blankFree;
        blankFree.reserve(text.size());
        starts_.reserve(text.size() + 1);
        original_.reserve(text.size());
        std::size_t count = 0;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t end = FormulaCharacterEnd(text, i);
            starts_.push_back(i);
            if (end - i != 1 || text[i] != ' ') {
                const unsigned char c = static_cast<unsigned char>(text[i]);
                blankFree += c < 0x80 ? text[i] : kForeign;
                original_.push_back(count);
            }
            ++count;
            i = end;
        }
        starts_.push_back(text.size());
        return blankFree;
    }

    const std::string& s() const { return windows_.Text(); }
    std::size_t CharacterCount() const { return starts_.size() - 1; }
    std::string_view Character(std::size_t k) const {
        return std::string_view(text_).substr(starts_[k], starts_[k + 1] - starts_[k]);
    }

    // Position and length in characters of the text, for a window of the blank-free text.
    std::size_t Position(std::size_t begin) const { return begin < original_.size() ? original_[begin] : CharacterCount(); }
    std::size_t Length(std::size_t begin, std::size_t end) const {
        return end > begin ? original_[end - 1] + 1 - original_[begin] : 0;
    }
    // The characters of a window as typed (blanks inside it included).
    std::string Typed(std::size_t begin, std::size_t end) const {
        if (end <= begin) return {};
        const std::size_t from = starts_[original_[begin]], to = starts_[original_[end - 1] + 1];
        return text_.substr(from, to - from);
    }
    std::string_view View(std::size_t begin, std::size_t end) const { return std::string_view(s()).substr(begin, end - begin); }
    std::string Plain(std::size_t begin, std::size_t end) const { return s().substr(begin, end - begin); }

    static std::uint32_t Place(std::size_t value) { return static_cast<std::uint32_t>(value); }

    // An empty text or a misplaced bracket puts everything else in a wrong light: they go first.
    const PendingFinding& Pending(std::size_t index) const {
        return index < whole_.size() ? whole_[index] : findings_[order_.at(index - whole_.size())];
    }

    // A finding whose texts are written when asked for: they may quote a long part of the text.
    void AddLater(std::size_t begin, std::size_t end, FindingLevel level, Writer write, const Quote& quote) {
        findings_.push_back({Place(Position(begin)), Place(std::max<std::size_t>(Length(begin, end), 1)), level, 0, write, quote});
    }
    void Add(std::size_t begin, std::size_t end, FindingLevel level, std::string message, std::string replacement = {}) {
        texts_.push_back({std::move(message), std::move(replacement)});
        findings_.push_back({Place(Position(begin)), Place(std::max<std::size_t>(Length(begin, end), 1)), level,
                             Place(texts_.size() - 1), nullptr, {}});
    }
    void AddWhole(std::size_t position, std::size_t length, std::string message) {
        texts_.push_back({std::move(message), {}});
        whole_.push_back({Place(position), Place(length), FindingLevel::Error, Place(texts_.size() - 1), nullptr, {}});
    }

    void CheckWhole() {
        if (s().empty()) {
            AddWhole(0, CharacterCount(), "Формула порожня: обчислюється 0. Введіть функцію, наприклад x^2-2");
            return;
        }
        std::vector<std::size_t> open;
        for (std::size_t k = 0; k < CharacterCount(); ++k) {
            const std::string_view c = Character(k);
            if (c == "(") open.push_back(k);
            if (c != ")") continue;
            if (open.empty()) AddWhole(k, 1, "Зайва закривна дужка: їй немає пари ліворуч");
            else open.pop_back();
        }
        if (!open.empty())
            AddWhole(open.back(), 1, "Дужку не закрито: допишіть «)» там, де закінчується вираз у дужках");
    }

    void Foreign(std::size_t i) {
        const std::string typed(Character(original_[i]));
        for (const LookAlike& pair : kLookAlikes)
            if (typed == pair.cyrillic) {
                Add(i, i + 1, FindingLevel::Error,
                    "Літера " + Quoted(typed) + " — кирилична; у формулах пишіть латинську " + std::string(pair.latin),
                    std::string(pair.latin));
                return;
            }
        Add(i, i + 1, FindingLevel::Error, "Символ " + Quoted(typed) + " не належить мові формул: це місце читається як 0");
    }

    int NewNode(Node::Kind kind, std::string_view word = {}) {
        nodes_.push_back({.kind = kind, .bracketed = false, .left = -1, .right = -1, .word = word});
        return static_cast<int>(nodes_.size()) - 1;
    }

    // The walk in the order of the language's own steps: a node, its left operand with everything below
    // it, its right operand, then what the node's findings need to know of its operands.
    void Analyse() {
        explained_.assign(s().size() + 1, false);
        nodes_.reserve(2 * s().size() + 1);  // each operator adds its two operands to the one root
        findings_.reserve(s().size() / 2 + 1);  // a chain may have a finding at each operator
        // The thread keeps the stack's memory from one analysis to the next: a key touches no fresh pages for it.
        static thread_local std::vector<Task> tasks;
        tasks.clear();
        tasks.push_back(VisitTask(0, s().size(), {}, -1, false));
        while (!tasks.empty()) {
            const Task task = std::move(tasks.back());
            tasks.pop_back();
            switch (task.step) {
            case Task::Step::Visit: Visit(task, tasks); break;
            case Task::Step::RightOperand: {
                // The left operand is done: the right one, then the node's own findings.
                const int rightBegin = task.at + static_cast<int>(nodes_[task.node].word.size());
                Task finish = task;
                finish.step = Task::Step::FinishBinary;
                tasks.push_back(finish);
                tasks.push_back(VisitTask(rightBegin, task.end, task.sign, task.node, true));
                break;
            }
            case Task::Step::FinishBinary: FinishBinary(task); break;
            case Task::Step::FinishFunction: FinishFunction(task); break;
            }
        }
    }

    void Visit(const Task& task, std::vector<Task>& tasks) {
        const SignAfter signHere = task.sign && task.sign.at == task.end ? task.sign : SignAfter{};
        using Kind = FormulaWindows::Split::Kind;
        const FormulaWindows::Split split = windows_.SplitWindow(task.begin, task.end);
        const std::size_t begin = static_cast<std::size_t>(split.begin), end = static_cast<std::size_t>(split.end);
        int node = -1;
        switch (split.kind) {
        case Kind::Empty: node = NewNode(Node::Kind::Empty); break;
        case Kind::Number: node = Number(begin, end); break;
        case Kind::Operator:
            node = Binary(begin, end, static_cast<std::size_t>(split.at), kFormulaOperators[split.word].Text, signHere, tasks);
            break;
        case Kind::Name: {
            const std::string_view name = kFormulaNames[split.word].Text;
            node = NewNode(Node::Kind::Function, name);
            const std::size_t argumentBegin = begin + name.size();
            nodes_[node].bracketed = argumentBegin < end && s()[argumentBegin] == '(';
            tasks.push_back(FinishTask(Task::Step::FinishFunction, node, begin, end, argumentBegin, {}));
            tasks.push_back(VisitTask(argumentBegin, end, signHere, node, false));
            break;
        }
        case Kind::Random: node = NewNode(Node::Kind::Random, "rnd"); break;
        case Kind::RandomArgument:
            node = NewNode(Node::Kind::Random, "rnd");
            tasks.push_back(VisitTask(begin + 3, end, signHere, node, false));
            break;
        case Kind::X:
        case Kind::Y:
        case Kind::Z:
            if (split.kind == Kind::Z) Add(begin, end, FindingLevel::Warning, "Змінна z завжди дорівнює 0");
            if (split.kind == Kind::Y && !context_.hasY)
                Add(begin, end, FindingLevel::Warning, "На цій сторінці y дорівнює 0: y є лише в диференціальних рівняннях");
            node = NewNode(Node::Kind::Variable, View(begin, end));
            break;
        case Kind::Pi:
        case Kind::E: node = NewNode(Node::Kind::Constant, View(begin, end)); break;
        case Kind::Unknown:
            Unknown(begin, end);
            node = NewNode(Node::Kind::Unknown);
            break;
        }
        if (task.node < 0) root_ = node;
        else if (task.right) nodes_[task.node].right = node;
        else nodes_[task.node].left = node;
    }

    int Number(std::size_t begin, std::size_t end) {
        const std::string text = Plain(begin, end);
        const int node = NewNode(Node::Kind::Number, View(begin, end));
        try {
            FormulaNumberValue(text);
        } catch (const Error&) {
            Add(begin, end, FindingLevel::Error,
                "Число " + Quoted(text) + " завелике: дійсні числа програми не перевищують 1.7E308");
            return node;
        }
        // A mantissa without digits (".", "e5", "e-1") is the number 0.
        const std::size_t mark = text.find_first_of("eE");
        const std::string mantissa = text.substr(0, mark);
        if (std::none_of(mantissa.begin(), mantissa.end(), IsDigit)) {
            nodes_[node].word = text[0] == '-' ? "-0" : "0";  // "-." is −0: the reading keeps the sign
            std::string message = Quoted(text) + " читається як число 0: у ньому немає цифр";
            if (mark != std::string::npos) {
                const std::string exponent = text.substr(mark + 1);
                const bool signed_ = exponent[0] == '-' || exponent[0] == '+';
                message += " перед порядком. Якщо це стала e, пишіть " + (signed_ ? "(e)" + exponent : "e*" + exponent);
            }
            Add(begin, end, FindingLevel::Warning, message);
        }
        return node;
    }

    // Where a number with an exponent but no exponent sign ends the window [begin, at): "2*1e" before "-3".
    bool EndsInExponentMark(std::size_t begin, std::size_t at, std::size_t& numberBegin) const {
        if (at <= begin || (s()[at - 1] != 'e' && s()[at - 1] != 'E')) return false;
        std::size_t i = at - 1;
        bool digit = false;
        while (i > begin && (IsDigit(s()[i - 1]) || s()[i - 1] == '.')) {
            digit = digit || IsDigit(s()[i - 1]);
            --i;
        }
        if (!digit) return false;
        if (i > begin && (IsLetter(s()[i - 1]) || s()[i - 1] == ')')) return false;  // part of a name
        numberBegin = i;
        return true;
    }

    // Before the operands: the node, and a number that the sign cuts in two. The left operand is queued
    // on top of the step that queues the right one and then what is checked once both are known: a chain
    // takes one step of the stack for each of its operators.
    int Binary(std::size_t begin, std::size_t end, std::size_t at, std::string_view op,
               SignAfter signHere, std::vector<Task>& tasks) {
        const int node = NewNode(Node::Kind::Binary, op);
        const std::size_t rightBegin = at + op.size();
        const bool isSign = op == "-" || op == "+";

        std::size_t numberBegin = 0;
        if (isSign && rightBegin < end && IsDigit(s()[rightBegin]) && EndsInExponentMark(begin, at, numberBegin)) {
            std::size_t digitsEnd = rightBegin;
            while (digitsEnd < end && IsDigit(s()[digitsEnd])) ++digitsEnd;
            const std::string number = Typed(numberBegin, digitsEnd);
            Add(numberBegin, digitsEnd, FindingLevel::Error,
                Quoted(number) + " тут читається як " +
                    Quoted(Typed(numberBegin, at) + " " + std::string(op) + " " + Typed(rightBegin, digitsEnd)) +
                    ": порядок зі знаком діє лише в окремому числі. Пишіть (" + number + ")",
                "(" + number + ")");
            explained_[numberBegin] = true;
        }

        tasks.push_back(FinishTask(Task::Step::RightOperand, node, begin, end, at, signHere));
        const SignAfter after = isSign ? SignAfter{static_cast<int>(at), static_cast<int>(rightBegin), static_cast<int>(end)} : SignAfter{};
        tasks.push_back(VisitTask(begin, at, after, node, false));
        return node;
    }

    void FinishBinary(const Task& task) {
        const std::size_t begin = static_cast<std::size_t>(task.begin), end = static_cast<std::size_t>(task.end),
                          at = static_cast<std::size_t>(task.at);
        const Node& node = nodes_[task.node];
        const std::string_view op = node.word;
        const std::string opText(op);
        const std::size_t rightBegin = at + op.size();
        const bool isSign = op == "-" || op == "+";
        const Node& l = nodes_[node.left];
        const Node& r = nodes_[node.right];

        if (l.kind == Node::Kind::Empty && !isSign) {
            // Blanks inside the window: it takes more characters of the text than it has operands.
            const bool blanks = IsWordOperator(op) && Length(begin, end) > end - begin;
            AddLater(at, rightBegin, FindingLevel::Error, [](const Impl& self, const Quote& q) {
                return FindingTexts{"Ліворуч від " + Quoted(std::string(self.nodes_[q.node].word)) + " немає операнда: підставляється 0" +
                                        (q.blanks ? " (пропуски вилучаються: «" + self.Typed(q.begin, q.end) + "» стає «" +
                                                        self.Plain(q.begin, q.end) + "»)"
                                                  : ""),
                                    {}};
            }, {.begin = Place(begin), .end = Place(end), .at = Place(at), .node = task.node, .sign = {}, .blanks = blanks});
        }
        if (r.kind == Node::Kind::Empty) {
            if (task.sign) {
                const SignAfter sign = task.sign;
                AddLater(at, static_cast<std::size_t>(sign.rightEnd), FindingLevel::Error, [](const Impl& self, const Quote& q) {
                    const std::string operatorText(self.nodes_[q.node].word);
                    const std::string signText(1, self.s()[q.sign.at]);
                    const std::string operand = self.Typed(q.sign.rightBegin, q.sign.rightEnd);
                    const std::string left = self.Typed(q.begin, q.at);
                    return FindingTexts{Quoted(signText) + " після " + Quoted(operatorText) + " не є знаком числа: «" +
                                            self.Typed(q.begin, q.sign.rightEnd) + "» читається як (" + left + operatorText + "0) " +
                                            signText + " " + operand + ". Пишіть " + left + operatorText + "(" + signText + operand + ")",
                                        operatorText + "(" + signText + operand + ")"};
                }, {.begin = Place(begin), .end = Place(end), .at = Place(at), .node = task.node, .sign = sign, .blanks = false});
            } else {
                Add(at, rightBegin, FindingLevel::Error, "Праворуч від " + Quoted(opText) + " немає операнда: підставляється 0");
            }
        }

        if (op == "^" && l.kind == Node::Kind::Binary && l.word == "^")
            AddLater(begin, end, FindingLevel::Warning, [](const Impl& self, const Quote& q) {
                return FindingTexts{Quoted(self.Typed(q.begin, q.end)) + " читається зліва направо: (" + self.Typed(q.begin, q.at) +
                                        ")^" + self.Typed(q.at + 1, q.end) + ". Для степеня степеня ставте дужки праворуч, як 2^(3^2)",
                                    {}};
            }, {.begin = Place(begin), .end = Place(end), .at = Place(at), .node = task.node, .sign = {}, .blanks = false});
        if ((op == "^" || op == "*" || op == "/" || op == "mod" || op == "div" || op == "and" || op == "shl" || op == "shr") &&
            l.kind == Node::Kind::Function && nodes_[l.left].kind != Node::Kind::Empty && !l.bracketed) {
            AddLater(begin, end, FindingLevel::Warning, [](const Impl& self, const Quote& q) {
                const Node& binary = self.nodes_[q.node];
                const std::string operatorText(binary.word);
                return FindingTexts{Quoted(self.Typed(q.begin, q.end)) + " читається як (" + self.Typed(q.begin, q.at) + ")" + operatorText +
                                        self.Typed(q.at + operatorText.size(), q.end) +
                                        ": аргумент без дужок закінчується перед операцією. Інакше пишіть " +
                                        std::string(self.nodes_[binary.left].word) + "(…)",
                                    {}};
            }, {.begin = Place(begin), .end = Place(end), .at = Place(at), .node = task.node, .sign = {}, .blanks = false});
        }
        if (IsComparison(op)) {
            for (const Node* operand : {&l, &r}) {
                if (operand->kind == Node::Kind::Binary && (operand->word == "and" || operand->word == "or" || operand->word == "eor")) {
                    Add(begin, end, FindingLevel::Warning,
                        "Порівняння виконуються останніми: умови з " + std::string(operand->word) +
                            " без дужок читаються інакше. Кожну умову беріть у дужки: (x>0) and (x<1)");
                    break;
                }
            }
        }
        if (op == "*" && r.kind == Node::Kind::Binary && (r.word == "mod" || r.word == "div" || r.word == "and"))
            AddLater(begin, end, FindingLevel::Warning, [](const Impl& self, const Quote& q) {
                return FindingTexts{std::string(self.nodes_[self.nodes_[q.node].right].word) + " виконується раніше за множення: " +
                                        Quoted(self.Typed(q.begin, q.end)) + " означає " + self.Typed(q.begin, q.at) + "*(" +
                                        self.Typed(q.at + 1, q.end) + "). Інакше поставте дужки",
                                    {}};
            }, {.begin = Place(begin), .end = Place(end), .at = Place(at), .node = task.node, .sign = {}, .blanks = false});
    }

    void FinishFunction(const Task& task) {
        const std::size_t begin = static_cast<std::size_t>(task.begin), end = static_cast<std::size_t>(task.end),
                          argumentBegin = static_cast<std::size_t>(task.at);
        const std::string nameText(nodes_[task.node].word);
        if (argumentBegin == end)
            Add(begin, end, FindingLevel::Error,
                "У функції " + nameText + " немає аргументу: обчислюється " + nameText + "(0). Пишіть, наприклад, " + nameText + "(x)");
        if (nameText == "arccoth")
            Add(begin, argumentBegin, FindingLevel::Warning,
                "arccoth тут дорівнює −arctanh x і визначена для |x| < 1, не як у підручниках");
        if (nameText == "not")
            Add(begin, argumentBegin, FindingLevel::Warning, "not — побітове заперечення цілої частини: not 0 = −1, not 1 = −2");
    }

    // An operand the language reads as 0: what it most likely was meant to be. Such operands do not
    // overlap, so the scans of their texts add up to one of the whole text.
    void Unknown(std::size_t begin, std::size_t end) {
        if (explained_[begin]) return;
        const std::string_view w = View(begin, end);
        const std::string typed = Typed(begin, end);
        if (const std::size_t f = w.find(kForeign); f != std::string_view::npos) {
            Foreign(begin + f);
            return;
        }
        if (const std::size_t p = w.find(")("); p != std::string_view::npos) {
            Add(begin + p, begin + p + 2, FindingLevel::Error,
                "Між дужками пропущено знак множення: частина формули читається як 0. Пишіть )*(", ")*(");
            return;
        }
        // With unbalanced brackets the bracket finding says what is wrong here.
        if (!whole_.empty() && w.find_first_of("()") != std::string_view::npos) return;
        if (const std::size_t c = w.find(','); c != std::string_view::npos) {
            if (c > 0 && IsDigit(w[c - 1]) && c + 1 < w.size() && IsDigit(w[c + 1]))
                Add(begin + c, begin + c + 1, FindingLevel::Error,
                    "Десятковий роздільник у формулах — крапка: " + Quoted(typed) + " читається як 0. Пишіть " +
                        std::string(w.substr(0, c)) + "." + std::string(w.substr(c + 1)),
                    ".");
            else
                Add(begin + c, begin + c + 1, FindingLevel::Error, "Кома не належить мові формул: " + Quoted(typed) + " читається як 0");
            return;
        }
        if (const std::size_t bad = w.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.()");
            bad != std::string_view::npos) {
            Add(begin + bad, begin + bad + 1, FindingLevel::Error,
                "Символ " + Quoted(Typed(begin + bad, begin + bad + 1)) + " не належить мові формул: " + Quoted(typed) + " читається як 0");
            return;
        }
        // A number glued to what follows it: 2x, 2(x+1), 3sin(x).
        std::size_t digits = 0;
        while (digits < w.size() && (IsDigit(w[digits]) || w[digits] == '.')) ++digits;
        if (digits > 0 && digits < w.size() && (IsLetter(w[digits]) || w[digits] == '(') && IsFormulaNumber(w.substr(0, digits))) {
            const std::string number(w.substr(0, digits));
            Add(begin, end, FindingLevel::Error,
                "Між " + number + " і тим, що далі, пропущено знак множення: " + Quoted(typed) + " читається як 0. Пишіть " +
                    number + "*" + std::string(w.substr(digits)),
                number + "*" + std::string(w.substr(digits)));
            return;
        }
        std::size_t letters = 0;
        while (letters < w.size() && IsLetter(w[letters])) ++letters;
        if (letters == 0) {
            Add(begin, end, FindingLevel::Error, "Незрозумілий запис " + Quoted(typed) + ": читається як 0");
            return;
        }
        const std::string word(w.substr(0, letters));
        const std::vector<std::string_view>& names = KnownNames();
        const std::string lower = Lower(word);
        // Another case: Sin, X, PI, Exp.
        for (const std::string_view name : names)
            if (lower.starts_with(name) && lower != word) {
                Add(begin, begin + letters, FindingLevel::Error,
                    "Невідоме ім'я " + Quoted(word) + ": імена пишуться малими літерами, пишіть " + lower, lower);
                return;
            }
        // Two names glued together: xy, pix, xsin.
        for (const std::string_view first : {std::string_view("x"), std::string_view("y"), std::string_view("pi")}) {
            if (!word.starts_with(first) || word.size() == first.size()) continue;
            const std::string_view second = std::string_view(word).substr(first.size());
            const bool known = std::any_of(names.begin(), names.end(), [&](std::string_view n) { return second.starts_with(n); });
            if (known) {
                Add(begin, begin + letters, FindingLevel::Error,
                    "Між " + std::string(first) + " і " + std::string(second) + " пропущено знак множення: " + Quoted(word) +
                        " читається як 0. Пишіть " + std::string(first) + "*" + std::string(second),
                    std::string(first) + "*" + std::string(second));
                return;
            }
        }
        // The nearest name within a third of its length (one slip at least); a name whose length differs by
        // more than that is never near.
        std::string_view nearest;
        std::size_t best = 3;
        for (const std::string_view name : names) {
            const std::size_t allowed = std::max<std::size_t>(1, name.size() / 3);
            if ((lower.size() > name.size() ? lower.size() - name.size() : name.size() - lower.size()) > allowed) continue;
            const std::size_t distance = EditDistance(lower, name);
            if (distance < best && distance <= allowed) {
                best = distance;
                nearest = name;
            }
        }
        if (!nearest.empty() && nearest != lower)
            Add(begin, begin + letters, FindingLevel::Error,
                "Невідоме ім'я " + Quoted(word) + " читається як 0. Можливо, ви мали на увазі " + std::string(nearest),
                std::string(nearest));
        else
            Add(begin, begin + letters, FindingLevel::Error,
                "Невідоме ім'я " + Quoted(word) + ": у мові формул його немає, " + Quoted(typed) + " читається як 0");
    }

    bool NeedsBrackets(int child, int parentIndex, bool isRight) const {
        if (parentIndex < 0) return false;
        const Node& c = nodes_[child];
        const Node& parent = nodes_[parentIndex];
        if (c.kind == Node::Kind::Number) return c.word.find_first_of("+-") != std::string_view::npos;
        if (c.kind != Node::Kind::Binary) return false;
        const std::size_t childOrder = LanguageOrder(c.word), parentOrder = LanguageOrder(parent.word);
        const bool language = childOrder < parentOrder || (childOrder == parentOrder && isRight);
        const int childLevel = OrdinaryLevel(c.word), parentLevel = OrdinaryLevel(parent.word);
        const bool ordinary = childLevel < parentLevel || (childLevel == parentLevel && (isRight || c.word == "^")) ||
                              IsWordOperator(c.word) || IsWordOperator(parent.word);
        return language || ordinary;
    }

    FormulaContext context_;
    std::string text_;                   // as typed
    std::vector<std::size_t> starts_;    // where each character of text_ begins, and its end
    std::vector<std::size_t> original_;  // the blank-free text's character i is text_'s character original_[i]
    FormulaWindows windows_;             // the blank-free text, one byte per character
    std::vector<Node> nodes_;
    int root_ = -1;
    std::vector<bool> explained_;          // operands whose finding an operator has already given
    std::vector<PendingFinding> findings_;  // in the order found
    std::vector<std::uint32_t> order_;      // findings_ in the order they are told
    std::vector<FindingTexts> texts_;      // the findings' texts written at once
    std::vector<PendingFinding> whole_;    // an empty text, unbalanced brackets
};

FormulaAnalysis::FormulaAnalysis(std::string_view text, FormulaContext context)
    : impl_(std::make_unique<Impl>(text, context)) {}
FormulaAnalysis::~FormulaAnalysis() = default;
FormulaAnalysis::FormulaAnalysis(FormulaAnalysis&&) noexcept = default;
FormulaAnalysis& FormulaAnalysis::operator=(FormulaAnalysis&&) noexcept = default;

std::size_t FormulaAnalysis::FindingCount() const { return impl_->Count(); }
FormulaFinding FormulaAnalysis::Finding(std::size_t index) const { return impl_->Finding(index); }

std::vector<FormulaFinding> FormulaAnalysis::Findings() const {
    std::vector<FormulaFinding> findings;
    findings.reserve(FindingCount());
    for (std::size_t i = 0; i < FindingCount(); ++i) findings.push_back(Finding(i));
    return findings;
}

bool FormulaAnalysis::HasError() const { return impl_->HasError(); }

void FormulaAnalysis::RaiseFirstError() const {
    // Errors come first.
    if (HasError()) Raise(ErrorKind::FormulaSlip, DescribeFinding(Finding(0)));
}

std::string FormulaAnalysis::Reading() const { return impl_->Reading(); }

std::vector<FormulaFinding> CheckFormula(std::string_view text, FormulaContext context) {
    return FormulaAnalysis(text, context).Findings();
}

std::string FormulaReading(std::string_view text) { return FormulaAnalysis(text).Reading(); }

bool HasFormulaError(const std::vector<FormulaFinding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const FormulaFinding& f) { return f.level == FindingLevel::Error; });
}

std::string DescribeFinding(const FormulaFinding& finding) {
    return "Формула, символ " + std::to_string(finding.position + 1) + ": " + finding.message;
}

void RaiseFirstFormulaError(const std::vector<FormulaFinding>& findings) {
    for (const FormulaFinding& finding : findings)
        if (finding.level == FindingLevel::Error) Raise(ErrorKind::FormulaSlip, DescribeFinding(finding));
}
