// A date field that Tab leaves: the day, month and year are reached with the arrow keys and
// the mouse, and Tab and Shift+Tab move to the next and previous controls, as in any other
// field of the window.
#pragma once

#include <QDateEdit>

class TDateField : public QDateEdit {
    Q_OBJECT
  public:
    explicit TDateField(QWidget *parent = nullptr) : QDateEdit(parent) {}

  protected:
    bool focusNextPrevChild(bool next) override;
};
