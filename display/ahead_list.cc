/*
 * Sorts the due reminders by day without a sorting step: the constructor writes out each day's
 * date, reading data.dat appends a message to the chain of every day it is due on, and writing
 * walks the days in order. Appending keeps the file's order within a day. The chunks belong to
 * slabs_, and the chains are plain pointers into them.
 */
#include "display/ahead_list.h"

#include <cstring>

#include "shared/reminder_file.h"
#include "shared/runtime.h"

AheadList::AheadList(const dos::Date& first, int days, LeapDay leap_day)
    : due_(first, days, leap_day) {
  date_texts_.reserve(size_t(days));
  tails_.resize(size_t(days));
  dos::Date date = first;
  for (int i = 0; i < days; ++i, date = DayAfter(date)) {
    const std::string text = ::DateText(date) + '\t';  // at most "wednesday-12/31/65535\t"
    DateText& kept = date_texts_.emplace_back();
    std::memcpy(kept.bytes, text.data(), text.size());
    kept.size = text.size();
  }
}

void AheadList::NextChunk(Tail* tail) {
  // Both sizes start at 0, so the first call takes a slab. The test for equality needs a slab to
  // be a whole number of chunks, as the first is with 64.
  if (slab_used_ == slab_size_) {
    slab_size_ = slabs_.empty() ? kFirstSlab : kSlab;
    slabs_.push_back(dos::TakeMemory(slab_size_));
    if (slabs_.back() == nullptr) rt::RunError(rt::kHeapOverflow);
    slab_used_ = 0;
  }
  Chunk* chunk = reinterpret_cast<Chunk*>(slabs_.back().get() + slab_used_);
  slab_used_ += kChunk;
  chunk->next = nullptr;
  if (tail->last != nullptr) tail->last->next = chunk;
  else tail->first = chunk;
  tail->last = chunk;
  // Room left in the old chunk is given up; its last message is already followed by a length of 0,
  // which sends Lines on to the next chunk.
  tail->at = chunk->bytes;
  tail->limit = chunk->bytes + sizeof chunk->bytes;
}

void ReadDueReminders(AheadList* list) {
  rt::TextFile file;
  rt::BindName(file, kReminderFileName);
  rt::OpenForReading(file);
  rt::IOCheck();
  // Records due on none of the days are passed over where they stand, not copied.
  ReminderBatch batch;
  while (ReadReminders(file, &batch, &list->DueDates())) {
    for (const PlainRecordView& record : batch)
      list->Add(record.month, record.day, std::string_view(record.message, record.length));
  }
  rt::Close(file);
  rt::IOCheck();
}

void WriteAheadLines(const AheadList& list) {
  const plain::PlainText plain;
  list.Lines(plain, [](std::string_view part) { plain::WriteOrStop(part, "daymind"); });
}

void ListRemindersAhead(int days, LeapDay leap_day) {
  rt::ReportOnErrorOutput();
  rt::InitRunTime();
  AheadList list(dos::GetDate(), days, leap_day);
  ReadDueReminders(&list);
  WriteAheadLines(list);
  rt::Stop(rt::kExitNormal);
}
