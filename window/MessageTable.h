// Static message tables: each window class lists the messages it handles and
// chains to its base class's table. Lookup runs from the most derived class
// to its bases, so a derived entry replaces the base's handler; a handler
// that wants the base behaviour calls it by name. WM_COMMAND entries match a
// control id with notification code 0. Everything not found, and whatever a
// handler asks for through Default, gets default processing exactly once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lexidrop {

// Message numbers the portable code needs; the platform's own values.
constexpr unsigned kWmDestroy = 0x0002;
constexpr unsigned kWmPaint = 0x000F;
constexpr unsigned kWmClose = 0x0010;
constexpr unsigned kWmNcDestroy = 0x0082;
constexpr unsigned kWmNcLButtonDown = 0x00A1;
constexpr unsigned kWmKeyDown = 0x0100;
constexpr unsigned kWmCommand = 0x0111;
constexpr unsigned kWmTimer = 0x0113;
constexpr unsigned kWmMouseMove = 0x0200;
constexpr unsigned kWmLButtonDown = 0x0201;
constexpr unsigned kWmLButtonUp = 0x0202;
constexpr unsigned kHtCaption = 2;

// One window message as the window procedure received it.
struct Message {
  std::uintptr_t window = 0;
  unsigned id = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;

  // Set once default processing has run for this message, with its result.
  bool defaultDone = false;
  std::intptr_t defaultResult = 0;
};

class MessageTarget;
using MessageHandler = std::intptr_t (MessageTarget::*)(Message&);

struct MessageEntry {
  unsigned message;
  unsigned commandId;  // WM_COMMAND only: the control id
  MessageHandler handler;
};

struct MessageTable {
  const MessageTable* base;
  const MessageEntry* entries;
  std::size_t count;
};

// A class's table: its own entries, searched before those of `base`.
template <std::size_t N>
constexpr MessageTable MessageTableOf(const MessageTable& base, const MessageEntry (&entries)[N]) {
  return MessageTable{&base, entries, N};
}

// A member function of a derived class as a table entry.
template <class T>
constexpr MessageHandler Handler(std::intptr_t (T::*f)(Message&)) {
  return static_cast<MessageHandler>(f);
}

// The entry for a message, searched from `table` through its bases; null
// when no class lists it.
const MessageEntry* FindMessageEntry(const MessageTable* table, unsigned message,
                                     std::uintptr_t wParam);

// The base of every window object: routes messages through its table.
class MessageTarget {
 public:
  MessageTarget() = default;
  MessageTarget(const MessageTarget&) = delete;
  MessageTarget& operator=(const MessageTarget&) = delete;
  virtual ~MessageTarget() = default;

  virtual const MessageTable* GetMessageTable() const;

  // Runs the handler of the message, or default processing when there is
  // none. Default processing runs at most once, even when a handler asked
  // for it itself.
  std::intptr_t HandleMessage(Message& message);

  // Default processing of the message being handled, once; a second call
  // returns the first call's result.
  std::intptr_t Default(Message& message);

 protected:
  // The platform's default processing (DefWindowProc on Win32).
  virtual std::intptr_t DefaultProcessing(Message& message) = 0;

  static const MessageTable kMessageTable;
};

}  // namespace lexidrop
