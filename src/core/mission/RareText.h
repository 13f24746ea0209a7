#pragma once

// A text field that nearly every mission object leaves empty (the map file of the one "!SET_MAP"
// item, the custom colour row): the object carries a pointer, the text exists only when set.
// Reads as a const QString& wherever one is expected.

#include <QString>

#include <memory>

namespace ulv {

class TRareText {
  public:
    TRareText() = default;
    TRareText(const TRareText& other) { *this = other.Text(); }
    TRareText& operator=(const TRareText& other) {
        if (this != &other)
            *this = other.Text();
        return *this;
    }
    TRareText& operator=(const QString& text) {
        if (text.isEmpty())
            text_.reset();
        else if (text_)
            *text_ = text;
        else
            text_ = std::make_unique<QString>(text);
        return *this;
    }

    const QString& Text() const {
        static const QString empty;
        return text_ ? *text_ : empty;
    }
    operator const QString&() const { return Text(); }
    bool isEmpty() const { return !text_; }

    friend bool operator==(const TRareText& a, const TRareText& b) { return a.Text() == b.Text(); }
    friend bool operator==(const TRareText& a, const QString& b) { return a.Text() == b; }

  private:
    std::unique_ptr<QString> text_;
};

} // namespace ulv
