#include "formula/FormulaCheck.h"

#include <algorithm>
#include <array>
#include <cctype>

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
    enum class Kind { Empty, Number, Binary, Function, Variable, Constant, Random, Unknown };
    Kind kind = Kind::Empty;
    std::string word;  // the operator, function, variable, constant or number text
    int left = -1;     // Binary: the left operand; Function and Random: the argument
    int right = -1;
    bool bracketed = false;  // Function: the argument begins with a bracket
};

// A "-" or "+" that splits a text whose left part ends in an operator: "2*-x" splits as "2*" and "x".
struct SignAfter {
    std::size_t at;                      // the sign's index in the blank-free text
    std::size_t rightBegin, rightEnd;    // its right operand
};

class Analysis {
public:
    Analysis(std::string_view text, FormulaContext context) : context_(context) {
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t end = FormulaCharacterEnd(text, i);
            chars_.emplace_back(text.substr(i, end - i));
            i = end;
        }
        for (std::size_t k = 0; k < chars_.size(); ++k) {
            if (chars_[k] == " ") continue;
            const unsigned char c = static_cast<unsigned char>(chars_[k][0]);
            s_ += c < 0x80 ? chars_[k][0] : kForeign;
            original_.push_back(k);
        }
    }

    std::vector<FormulaFinding> Findings() {
        CheckWhole();
        if (chars_.size() <= kMaxAnalysedFormulaLength && !s_.empty()) root_ = Analyse(0, s_.size(), nullptr);
        else CheckCharacters();
        std::stable_sort(findings_.begin(), findings_.end(), [](const FormulaFinding& a, const FormulaFinding& b) {
            return a.level != b.level ? a.level == FindingLevel::Error : a.position < b.position;
        });
        // An empty text or a misplaced bracket puts everything else in a wrong light: they go first.
        findings_.insert(findings_.begin(), whole_.begin(), whole_.end());
        return std::move(findings_);
    }

    std::string Reading() {
        if (chars_.size() > kMaxAnalysedFormulaLength) return {};
        if (s_.empty()) return "0";
        root_ = Analyse(0, s_.size(), nullptr);
        return Print(root_, nullptr, false);
    }

private:
    // Position and length in characters of the text, for a window of the blank-free text.
    std::size_t Position(std::size_t begin) const {
        return begin < original_.size() ? original_[begin] : chars_.size();
    }
    std::size_t Length(std::size_t begin, std::size_t end) const {
        return end > begin ? original_[end - 1] + 1 - original_[begin] : 0;
    }
    // The characters of a window as typed (blanks inside it included).
    std::string Typed(std::size_t begin, std::size_t end) const {
        std::string out;
        if (end <= begin) return out;
        for (std::size_t k = original_[begin]; k <= original_[end - 1]; ++k) out += chars_[k];
        return out;
    }

    void Add(std::size_t begin, std::size_t end, FindingLevel level, std::string message, std::string replacement = {}) {
        findings_.push_back({Position(begin), std::max<std::size_t>(Length(begin, end), 1), level, std::move(message),
                             std::move(replacement)});
    }

    void CheckWhole() {
        if (s_.empty()) {
            whole_.push_back({0, chars_.size(), FindingLevel::Error,
                              "Формула порожня: обчислюється 0. Введіть функцію, наприклад x^2-2", ""});
            return;
        }
        std::vector<std::size_t> open;
        for (std::size_t k = 0; k < chars_.size(); ++k) {
            if (chars_[k] == "(") open.push_back(k);
            if (chars_[k] != ")") continue;
            if (open.empty())
                whole_.push_back({k, 1, FindingLevel::Error, "Зайва закривна дужка: їй немає пари ліворуч", ""});
            else
                open.pop_back();
        }
        if (!open.empty())
            whole_.push_back({open.back(), 1, FindingLevel::Error,
                              "Дужку не закрито: допишіть «)» там, де закінчується вираз у дужках", ""});
    }

    // For texts too long to split: single characters only.
    void CheckCharacters() {
        for (std::size_t i = 0; i < s_.size(); ++i) {
            if (s_[i] == kForeign) {
                Foreign(i);
                return;
            }
            if (s_[i] == ',' && i > 0 && IsDigit(s_[i - 1])) {
                Add(i, i + 1, FindingLevel::Error, "Десятковий роздільник у формулах — крапка: пишіть «.» замість коми", ".");
                return;
            }
        }
    }

    void Foreign(std::size_t i) {
        const std::string& typed = chars_[original_[i]];
        for (const LookAlike& pair : kLookAlikes)
            if (typed == pair.cyrillic) {
                Add(i, i + 1, FindingLevel::Error,
                    "Літера " + Quoted(typed) + " — кирилична; у формулах пишіть латинську " + std::string(pair.latin),
                    std::string(pair.latin));
                return;
            }
        Add(i, i + 1, FindingLevel::Error, "Символ " + Quoted(typed) + " не належить мові формул: це місце читається як 0");
    }

    int NewNode(Node::Kind kind, std::string word = {}) {
        nodes_.push_back({kind, std::move(word)});
        return static_cast<int>(nodes_.size()) - 1;
    }

    int Analyse(std::size_t begin, std::size_t end, const SignAfter* sign) {
        const SignAfter* signHere = sign && sign->at == end ? sign : nullptr;
        for (;;) {
            if (begin >= end) return NewNode(Node::Kind::Empty);
            const std::string_view w = std::string_view(s_).substr(begin, end - begin);
            if (IsFormulaNumber(w)) return Number(begin, end);
            for (const FormulaWord& op : kFormulaOperators) {
                std::size_t p = 0;
                if (FindOperator(w, op.Text, p)) return Binary(begin, end, begin + p - 1, op.Text, signHere);
            }
            if (w[0] != '(') break;
            ++begin;
            --end;
        }
        const std::string_view w = std::string_view(s_).substr(begin, end - begin);
        for (const FormulaWord& name : kFormulaNames)
            if (w.starts_with(name.Text)) return Function(begin, end, name.Text, signHere);
        if (w == "rnd") return NewNode(Node::Kind::Random, "rnd");
        if (w.starts_with("rnd")) {
            const int node = NewNode(Node::Kind::Random, "rnd");
            const int argument = Analyse(begin + 3, end, signHere);
            nodes_[node].left = argument;
            return node;
        }
        if (w == "x" || w == "y" || w == "z") {
            if (w == "z")
                Add(begin, end, FindingLevel::Warning, "Змінна z завжди дорівнює 0");
            if (w == "y" && !context_.hasY)
                Add(begin, end, FindingLevel::Warning,
                    "На цій сторінці y дорівнює 0: y є лише в диференціальних рівняннях");
            return NewNode(Node::Kind::Variable, std::string(w));
        }
        if (w == "pi" || w == "e") return NewNode(Node::Kind::Constant, std::string(w));
        Unknown(begin, end);
        return NewNode(Node::Kind::Unknown);
    }

    int Number(std::size_t begin, std::size_t end) {
        const std::string text = s_.substr(begin, end - begin);
        const int node = NewNode(Node::Kind::Number, text);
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
            nodes_[node].word = "0";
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
        if (at <= begin || (s_[at - 1] != 'e' && s_[at - 1] != 'E')) return false;
        std::size_t i = at - 1;
        bool digit = false;
        while (i > begin && (IsDigit(s_[i - 1]) || s_[i - 1] == '.')) {
            digit = digit || IsDigit(s_[i - 1]);
            --i;
        }
        if (!digit) return false;
        if (i > begin && (IsLetter(s_[i - 1]) || s_[i - 1] == ')')) return false;  // part of a name
        numberBegin = i;
        return true;
    }

    int Binary(std::size_t begin, std::size_t end, std::size_t at, std::string_view op, const SignAfter* signHere) {
        const int node = NewNode(Node::Kind::Binary, std::string(op));
        const std::size_t rightBegin = at + op.size();
        const bool isSign = op == "-" || op == "+";
        SignAfter after{at, rightBegin, end};

        std::size_t numberBegin = 0;
        if (isSign && rightBegin < end && IsDigit(s_[rightBegin]) && EndsInExponentMark(begin, at, numberBegin)) {
            std::size_t digitsEnd = rightBegin;
            while (digitsEnd < end && IsDigit(s_[digitsEnd])) ++digitsEnd;
            const std::string number = Typed(numberBegin, digitsEnd);
            Add(numberBegin, digitsEnd, FindingLevel::Error,
                Quoted(number) + " тут читається як " + Quoted(Typed(numberBegin, at) + " " + std::string(op) + " " + Typed(rightBegin, digitsEnd)) +
                    ": порядок зі знаком діє лише в окремому числі. Пишіть (" + number + ")",
                "(" + number + ")");
            explained_.push_back(numberBegin);
        }

        const int left = Analyse(begin, at, isSign ? &after : nullptr);
        const int right = Analyse(rightBegin, end, signHere);
        nodes_[node].left = left;
        nodes_[node].right = right;

        const std::string opText(op);
        if (nodes_[left].kind == Node::Kind::Empty && !isSign)
            Add(at, rightBegin, FindingLevel::Error,
                "Ліворуч від " + Quoted(opText) + " немає операнда: підставляється 0" +
                    (IsWordOperator(op) && Typed(begin, end).find(' ') != std::string::npos
                         ? " (пропуски вилучаються: «" + Typed(begin, end) + "» стає «" + s_.substr(begin, end - begin) + "»)"
                         : ""));
        if (nodes_[right].kind == Node::Kind::Empty) {
            if (signHere) {
                const std::string sign(1, s_[signHere->at]);
                const std::string operand = Typed(signHere->rightBegin, signHere->rightEnd);
                Add(at, signHere->rightEnd, FindingLevel::Error,
                    Quoted(sign) + " після " + Quoted(opText) + " не є знаком числа: «" + Typed(begin, signHere->rightEnd) +
                        "» читається як (" + Typed(begin, at) + opText + "0) " + sign + " " + operand + ". Пишіть " +
                        Typed(begin, at) + opText + "(" + sign + operand + ")",
                    opText + "(" + sign + operand + ")");
            } else {
                Add(at, rightBegin, FindingLevel::Error, "Праворуч від " + Quoted(opText) + " немає операнда: підставляється 0");
            }
        }

        const Node& l = nodes_[left];
        const Node& r = nodes_[right];
        if (op == "^" && l.kind == Node::Kind::Binary && l.word == "^")
            Add(begin, end, FindingLevel::Warning,
                Quoted(Typed(begin, end)) + " читається зліва направо: (" + Typed(begin, at) + ")^" + Typed(rightBegin, end) +
                    ". Для степеня степеня ставте дужки праворуч, як 2^(3^2)");
        if ((op == "^" || op == "*" || op == "/" || op == "mod" || op == "div" || op == "and" || op == "shl" || op == "shr") &&
            l.kind == Node::Kind::Function && nodes_[l.left].kind != Node::Kind::Empty && !l.bracketed) {
            Add(begin, end, FindingLevel::Warning,
                Quoted(Typed(begin, end)) + " читається як (" + Typed(begin, at) + ")" + opText + Typed(rightBegin, end) +
                    ": аргумент без дужок закінчується перед операцією. Інакше пишіть " + l.word + "(…)");
        }
        if (IsComparison(op)) {
            for (const int side : {left, right}) {
                const Node& operand = nodes_[side];
                if (operand.kind == Node::Kind::Binary && (operand.word == "and" || operand.word == "or" || operand.word == "eor")) {
                    Add(begin, end, FindingLevel::Warning,
                        "Порівняння виконуються останніми: умови з " + operand.word +
                            " без дужок читаються інакше. Кожну умову беріть у дужки: (x>0) and (x<1)");
                    break;
                }
            }
        }
        if (op == "*" && r.kind == Node::Kind::Binary && (r.word == "mod" || r.word == "div" || r.word == "and"))
            Add(begin, end, FindingLevel::Warning,
                r.word + " виконується раніше за множення: " + Quoted(Typed(begin, end)) + " означає " + Typed(begin, at) + "*(" +
                    Typed(rightBegin, end) + "). Інакше поставте дужки");
        return node;
    }

    int Function(std::size_t begin, std::size_t end, std::string_view name, const SignAfter* signHere) {
        const int node = NewNode(Node::Kind::Function, std::string(name));
        const std::size_t argumentBegin = begin + name.size();
        const int argument = Analyse(argumentBegin, end, signHere);
        nodes_[node].left = argument;
        nodes_[node].bracketed = argumentBegin < end && s_[argumentBegin] == '(';
        const std::string nameText(name);
        if (argumentBegin == end)
            Add(begin, end, FindingLevel::Error,
                "У функції " + nameText + " немає аргументу: обчислюється " + nameText + "(0). Пишіть, наприклад, " + nameText + "(x)");
        if (name == "arccoth")
            Add(begin, argumentBegin, FindingLevel::Warning,
                "arccoth тут дорівнює −arctanh x і визначена для |x| < 1, не як у підручниках");
        if (name == "not")
            Add(begin, argumentBegin, FindingLevel::Warning,
                "not — побітове заперечення цілої частини: not 0 = −1, not 1 = −2");
        return node;
    }

    // Whole-text names and functions, as a name typed in another case or with a slip may have meant.
    static std::vector<std::string_view> KnownNames() {
        std::vector<std::string_view> names(kWholeNames.begin(), kWholeNames.end());
        for (const FormulaWord& name : kFormulaNames) names.push_back(name.Text);
        return names;
    }

    void Unknown(std::size_t begin, std::size_t end) {
        if (std::find(explained_.begin(), explained_.end(), begin) != explained_.end()) return;
        const std::string_view w = std::string_view(s_).substr(begin, end - begin);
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
                Add(begin + c, begin + c + 1, FindingLevel::Error,
                    "Кома не належить мові формул: " + Quoted(typed) + " читається як 0");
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
        if (digits > 0 && digits < w.size() && (IsLetter(w[digits]) || w[digits] == '(') &&
            IsFormulaNumber(w.substr(0, digits))) {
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
        const std::vector<std::string_view> names = KnownNames();
        const std::string lower = Lower(word);
        // Another case: Sin, X, PI, Exp.
        for (const std::string_view name : names)
            if (lower.starts_with(name) && lower != word) {
                const std::size_t wordEnd = begin + letters;
                Add(begin, wordEnd, FindingLevel::Error,
                    "Невідоме ім'я " + Quoted(word) + ": імена пишуться малими літерами, пишіть " + lower, lower);
                return;
            }
        // Two names glued together: xy, pix, xsin.
        for (const std::string_view first : {std::string_view("x"), std::string_view("y"), std::string_view("pi")}) {
            if (!word.starts_with(first) || word.size() == first.size()) continue;
            const std::string second = word.substr(first.size());
            const bool known = std::any_of(names.begin(), names.end(), [&](std::string_view n) { return second.starts_with(n); });
            if (known) {
                Add(begin, begin + letters, FindingLevel::Error,
                    "Між " + std::string(first) + " і " + second + " пропущено знак множення: " + Quoted(word) +
                        " читається як 0. Пишіть " + std::string(first) + "*" + second,
                    std::string(first) + "*" + second);
                return;
            }
        }
        std::string_view nearest;
        std::size_t best = 3;
        for (const std::string_view name : names) {
            const std::size_t distance = EditDistance(lower, name);
            if (distance < best && distance <= std::max<std::size_t>(1, name.size() / 3)) {
                best = distance;
                nearest = name;
            }
        }
        if (!nearest.empty() && nearest != lower)
            Add(begin, begin + letters, FindingLevel::Error,
                "Невідоме ім'я " + Quoted(word) + " читається як 0. Можливо, ви мали на увазі " +
                    std::string(nearest),
                std::string(nearest));
        else
            Add(begin, begin + letters, FindingLevel::Error,
                "Невідоме ім'я " + Quoted(word) + ": у мові формул його немає, " + Quoted(typed) + " читається як 0");
    }

    // Ordinary precedence: comparisons, then + and −, then · and /, then powers. The word operators have no
    // ordinary place and are always grouped.
    static int OrdinaryLevel(const std::string& op) {
        if (IsComparison(op)) return 1;
        if (op == "+" || op == "-") return 2;
        if (op == "^") return 4;
        return 3;
    }
    static std::size_t LanguageOrder(const std::string& op) {
        for (std::size_t i = 0; i < kFormulaOperators.size(); ++i)
            if (kFormulaOperators[i].Text == op) return i;
        return kFormulaOperators.size();
    }

    bool NeedsBrackets(int child, const Node* parent, bool isRight) const {
        if (!parent) return false;
        const Node& c = nodes_[child];
        if (c.kind == Node::Kind::Number)
            return c.word.find_first_of("+-") != std::string::npos;
        if (c.kind != Node::Kind::Binary) return false;
        const std::size_t childOrder = LanguageOrder(c.word), parentOrder = LanguageOrder(parent->word);
        const bool language = childOrder < parentOrder || (childOrder == parentOrder && isRight);
        const int childLevel = OrdinaryLevel(c.word), parentLevel = OrdinaryLevel(parent->word);
        const bool ordinary = childLevel < parentLevel || (childLevel == parentLevel && (isRight || c.word == "^")) ||
                              IsWordOperator(c.word) || IsWordOperator(parent->word);
        return language || ordinary;
    }

    std::string Print(int index, const Node* parent, bool isRight) const {
        const Node& node = nodes_[index];
        std::string text;
        switch (node.kind) {
        case Node::Kind::Empty:
        case Node::Kind::Unknown: return "0";
        case Node::Kind::Number:
        case Node::Kind::Variable:
        case Node::Kind::Constant: text = node.word; break;
        case Node::Kind::Random:
            text = node.left < 0 ? "rnd" : "rnd(" + Print(node.left, nullptr, false) + ")";
            break;
        case Node::Kind::Function: text = node.word + "(" + Print(node.left, nullptr, false) + ")"; break;
        case Node::Kind::Binary: {
            const bool unary = nodes_[node.left].kind == Node::Kind::Empty && (node.word == "-" || node.word == "+");
            const std::string left = unary ? "" : Print(node.left, &node, false);
            const std::string right = Print(node.right, &node, true);
            const bool spaced = IsComparison(node.word) || IsWordOperator(node.word) ||
                                ((node.word == "+" || node.word == "-") && !unary);
            text = spaced ? left + " " + node.word + " " + right : left + node.word + right;
            break;
        }
        }
        return NeedsBrackets(index, parent, isRight) ? "(" + text + ")" : text;
    }

    FormulaContext context_;
    std::vector<std::string> chars_;     // the text, one character each (UTF-8)
    std::string s_;                      // without blanks, one byte per character
    std::vector<std::size_t> original_;  // s_[i] is chars_[original_[i]]
    std::vector<Node> nodes_;
    std::vector<std::size_t> explained_;  // windows a finding already explains
    std::vector<FormulaFinding> findings_;
    std::vector<FormulaFinding> whole_;  // an empty text, unbalanced brackets
    int root_ = -1;
};

}  // namespace

std::vector<FormulaFinding> CheckFormula(std::string_view text, FormulaContext context) {
    return Analysis(text, context).Findings();
}

std::string FormulaReading(std::string_view text) { return Analysis(text, {}).Reading(); }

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
