// The formula language: the compiler of a formula text into an expression tree of FormulaNode records,
// the operations of the language, the evaluation of a tree and the one shared random generator.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One operation of the language: combines the left and the right operand into the node's value.
using FormulaOperation = double (*)(double left, double right);

// The value is the left operand (numbers, pi, e, unrecognised names).
double OpIdentity(double left, double right);

// One node of the expression tree. A node owns its children; an operand whose link is set ignores its
// constant.
struct FormulaNode {
    FormulaNode* Left = nullptr;
    FormulaNode* Right = nullptr;
    double LeftValue = 0;
    double RightValue = 0;
    FormulaOperation Operation = &OpIdentity;
};

// Frees the children of `node` (the whole tree below it) and sets both links to none.
void ReleaseChildren(FormulaNode& node);
// Frees a tree made by BuildNode(nullptr, ...), root included.
void ReleaseTree(FormulaNode* root);
// Owns such a tree and frees it with ReleaseTree.
struct FormulaTreeDeleter {
    void operator()(FormulaNode* node) const { ReleaseTree(node); }
};
using OwnedFormulaTree = std::unique_ptr<FormulaNode, FormulaTreeDeleter>;

// The end of the character that starts at byte i of a formula text: one byte, or a whole UTF-8 sequence,
// as the compiler counts characters.
std::size_t FormulaCharacterEnd(std::string_view text, std::size_t i);

// Compiles `text` into `node` (filled in place, its old children freed) or, for nullptr, into a new
// node that the caller owns. Any depth compiles: nothing here or in the evaluators recurses. Raises
// "Floating point overflow" for a number beyond the 64-bit range (the error carries the number's text
// as its argument); on an error `node` keeps what was written, without the operand in progress.
FormulaNode* BuildNode(FormulaNode* node, const std::string& text);

// The operation of one node and the texts of its two operands.
struct FormulaSplit {
    FormulaOperation Operation = &OpIdentity;
    std::string LeftText;
    std::string RightText;
};
FormulaSplit SplitFormula(const std::string& text);

// The last occurrence of `op` in `text` with as many "(" as ")" to its right; `position` is 1-based.
bool FindOperator(std::string_view text, std::string_view op, std::size_t& position);

// The number syntax: [+|-] digits [. digits] [(E|e) [+|-] digit {digit}], both digit runs of the
// mantissa possibly empty (value 0), but not the sign alone.
bool IsFormulaNumber(std::string_view text);
// The correctly rounded 64-bit value of a text that IsFormulaNumber accepts; "Floating point overflow"
// beyond the 64-bit range, 0 or a denormal below it.
double FormulaNumberValue(std::string_view text);

struct FormulaWord {
    std::string_view Text;
    FormulaOperation Operation;
};
// The infix operators in search order (the first binds loosest) and the prefix names in match order.
extern const std::array<FormulaWord, 18> kFormulaOperators;
extern const std::array<FormulaWord, 33> kFormulaNames;
// The operation of the infix operator `text` ("+", "mod", ...), or nullptr.
FormulaOperation OperatorOperation(std::string_view text);

// A blank-free formula text of one byte per character, indexed once so that reading any window of it as
// the language reads it costs a few binary searches: the bracket balance right of an occurrence is a
// difference of prefix sums, and the occurrences of each operator are kept sorted by that balance. The
// compiler splits its windows here, and so does the formula check, so both read a text alike.
class FormulaWindows {
public:
    // `text` without blanks, one byte per character (any character outside ASCII as one byte >= 0x80).
    explicit FormulaWindows(std::string text);

    const std::string& Text() const { return text_; }
    int Size() const { return static_cast<int>(text_.size()); }

    // What the language makes of the window [begin, end): its outer brackets dropped while no operator
    // splits it, then a number, the operator that splits it, a name and its argument, ... in that order.
    struct Split {
        enum class Kind { Empty, Number, Operator, Name, Random, RandomArgument, X, Y, Z, Pi, E, Unknown };
        Kind kind = Kind::Empty;
        int begin = 0, end = 0;  // the window left when the dropped brackets are gone
        int word = -1;           // Operator: its index in kFormulaOperators; Name: in kFormulaNames
        int at = -1;             // Operator: where it stands
    };
    Split SplitWindow(int begin, int end) const;

    // Whether the window is a number, and its value (the language's "Floating point overflow" beyond the
    // 64-bit range) when it is one.
    bool IsNumber(int begin, int end) const;
    double NumberValue(int begin, int end) const;

private:
    struct Occurrence {
        int balance;  // of "(" over ")" in text_[0, position]
        int position;
        bool operator<(const Occurrence& other) const {
            return balance != other.balance ? balance < other.balance : position < other.position;
        }
    };
    bool FindInWindow(std::size_t op, int begin, int end, int& position) const;
    bool StartsWith(int begin, int end, std::string_view word) const;
    bool Equals(int begin, int end, std::string_view word) const;

    std::string text_;
    std::vector<int> balance_;    // "(" minus ")" in text_[0, i)
    std::vector<int> digit_end_;  // the end of the digit run that starts at i
    std::array<std::vector<Occurrence>, kFormulaOperators.size()> occurrences_;  // in operator order
};

// The whole-text names that follow the name table.
double OpRandomReal(double left, double right);     // "rnd"
double OpRandomInteger(double left, double right);  // "rnd" with an argument
double OpReadX(double left, double right);
double OpReadY(double left, double right);
double OpReadZ(double left, double right);
inline constexpr std::string_view kPiText = "3.14159265358979";
inline constexpr std::string_view kEText = "2.71828182845905";

// The variable cells of the evaluation in progress, shared by every tree evaluated on the same thread
// (each thread has its own: a run computing in the background and the window never share them).
extern thread_local constinit double VarX;
extern thread_local constinit double VarY;
extern thread_local constinit double VarZ;

// The node's value: left operand, then right operand, then the operation. Errors pass through.
double EvaluateNode(const FormulaNode* node);
// Sets VarX to x (and y), the other cells to 0, and evaluates the tree; a missing tree is 0.
double EvaluateAt(const FormulaNode* root, double x);
double EvaluateAtXY(const FormulaNode* root, double x, double y);

// The random generator: seed := seed * 134775813 + 1 (mod 2^32), 0 at start. The seed is the calling
// thread's; a page's run continues the program's one sequence through FormulaRunScope.
extern thread_local constinit std::uint32_t RandomSeed;
// Advances the seed and returns seed / 2^32, in [0, 1).
double RandomReal();
// Advances the seed and returns the upper 32 bits of seed * n, in [0, n) for n > 0, 0 for n = 0.
std::uint32_t RandomBelow(std::uint32_t n);
