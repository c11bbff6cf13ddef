#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

/// Editor data of a formula shown as text, and the tokenizer that splits a formula for it.
class FormularDrawerAttribute
{
  public:
    /// Raised for a character the formula may not hold ("Invalid char " + the character).
    class TokenError : public std::runtime_error
    {
      public:
        using std::runtime_error::runtime_error;
    };

    /// The stop tokens: texts that split a formula ("[F]").
    static const std::vector<std::string>& StopTokens();
    /// ASCII letters, digits, '[', ']' and '_'.
    static bool IsVariableChar(char c);
    /// Splits a formula into tokens: stop tokens and the texts between them; throws TokenError for a
    /// character that breaks a stop token.
    static std::vector<std::string> Tokenize(std::string_view formula);

    /// Type whose fields the formula names.
    std::string parentType;
    /// Label shown before the formula.
    std::string label;
    /// Break the line after the label.
    bool lineBreak = false;
    /// Indentation level.
    int indent = 0;
    /// Fixed width in pixels (-1: free).
    float fixedWidth = -1.f;
    /// Tokens of the formula.
    std::vector<std::string> tokens;

    FormularDrawerAttribute() = default;
    /// Stores the values and tokenizes the formula.
    FormularDrawerAttribute(std::string parentType, std::string label, std::string_view formula,
                            bool lineBreak = false, int indent = 0, float fixedWidth = -1.f);
};
