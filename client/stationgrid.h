#pragma once

// Columns of the station's paper grid. Row 0 holds the headings; each question row is filled
// from one paper-index line, column 0 first (a blank until grading writes its mark).
namespace stationgrid {

enum Column : int {
    Mark = 0,        // grading mark (fixed column)
    QuestionId = 1,  // "试题ID"
    Number = 2,      // "题号": 1 to N
    Score = 3,       // "分值"
    Key = 4,         // "标准答案": filled by grading, hidden until then
    Answer = 5,      // "测评答案": the examinee's answer
    Save = 6,        // "保存": one blank ("单" would mark a single-choice question)
    Chapter = 7,     // "章"
    Section = 8,     // "节"
    Type = 9,        // "题型"
    Difficulty = 10, // "难度"
    Source = 11,     // "试题来源"
    Content = 12,    // "试题内容": one blank
    FileName = 13,   // the question's file-name value
};

inline constexpr int ColumnCount = 14;

} // namespace stationgrid
