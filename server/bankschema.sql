-- Tables of a question bank (the file obqbpro.mdb, an SQLCipher database keyed with the bank
-- password). Make a new bank with the sqlcipher command-line tool:
--   sqlcipher obqbpro.mdb
--   PRAGMA key = '<bank password>';
--   .read bankschema.sql
-- Numbers are INTEGER, names and texts TEXT; 添加日期 holds yyyy-mm-dd (a time of day may
-- follow after a blank). 屏蔽标志 0 = not blocked; 选取标志 is written by the server's bank check
-- (1 usable, 2 no answer, 4 document missing, 5 encrypted document).
-- 章 and 节 of a question hold the names of 分类章.章名称 and 分类节.节名称; 分类节.章名称 holds
-- the chapter name without its three-character sort prefix such as "01-". The first 级别名称 in
-- name order means "no level restriction".

BEGIN;

CREATE TABLE 数据表 (
    Id INTEGER PRIMARY KEY,
    推荐程度 INTEGER,
    章 TEXT,
    节 TEXT,
    题型 TEXT,
    难度 INTEGER,
    适用级别 TEXT,
    提取次数 INTEGER,
    所属试卷名 TEXT,
    试题标题 TEXT,
    试题内容预览 TEXT,
    试题文件名 TEXT,
    key TEXT,
    添加日期 TEXT,
    添加人姓名 TEXT,
    屏蔽标志 INTEGER DEFAULT 0,
    校验码 TEXT,
    答案 TEXT,
    选取标志 INTEGER
);

CREATE TABLE 分类章 (
    章Id INTEGER PRIMARY KEY,
    章名称 TEXT
);

CREATE TABLE 分类节 (
    节Id INTEGER PRIMARY KEY,
    节名称 TEXT,
    章名称 TEXT
);

CREATE TABLE 分类题型 (
    题型Id INTEGER PRIMARY KEY,
    题型名称 TEXT
);

CREATE TABLE 适用级别 (
    级别Id INTEGER PRIMARY KEY,
    级别名称 TEXT
);

CREATE INDEX 分类节_章名称 ON 分类节 (章名称);

COMMIT;
