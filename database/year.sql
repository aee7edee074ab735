-- Year database: one file (or server database) per fiscal year.
-- Text widths are enforced with CHECK constraints because SQLite ignores
-- VARCHAR(n); the same checks are harmless on PostgreSQL.

CREATE TABLE Person (
    NoPerson INTEGER PRIMARY KEY AUTOINCREMENT,
    NameFamily VARCHAR(50) CHECK (length(NameFamily) <= 50),
    Address VARCHAR(70) CHECK (length(Address) <= 70),
    Tel VARCHAR(15) CHECK (length(Tel) <= 15),
    Fax VARCHAR(15) CHECK (length(Fax) <= 15),
    Mobile VARCHAR(15) CHECK (length(Mobile) <= 15),
    Zamen VARCHAR(50) CHECK (length(Zamen) <= 50),
    FirstCostBes NUMERIC(19,4),
    FirstCostBed NUMERIC(19,4),
    Hesab1 VARCHAR(50) CHECK (length(Hesab1) <= 50),
    Hesab2 VARCHAR(50) CHECK (length(Hesab2) <= 50),
    MoFo VARCHAR(15) CHECK (length(MoFo) <= 15),
    TagPar INTEGER,
    Etebar NUMERIC(19,4) CONSTRAINT DF_Person_Etebar DEFAULT 0
);

CREATE TABLE Hesab (
    HesabNo INTEGER PRIMARY KEY AUTOINCREMENT,
    NameHesab VARCHAR(50) CHECK (length(NameHesab) <= 50),
    CodeHesab INTEGER,
    NameSh VARCHAR(25) CHECK (length(NameSh) <= 25),
    MojodiBes NUMERIC(19,4),
    MojodiBed NUMERIC(19,4),
    NameBank VARCHAR(25) CHECK (length(NameBank) <= 25),
    TypeHesab VARCHAR(10) CHECK (length(TypeHesab) <= 10),
    TagPar INTEGER
);

CREATE TABLE Kala (
    CodeKala INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(50) CHECK (length(Name) <= 50)
);

CREATE TABLE Barnameh (
    IdKamiun INTEGER PRIMARY KEY AUTOINCREMENT,
    IdPage INTEGER,
    TypeBar VARCHAR(10) CHECK (length(TypeBar) <= 10),
    NoBarname NUMERIC(18,0),
    NoMachin VARCHAR(15) CHECK (length(NoMachin) <= 15),
    DateR VARCHAR(10) CHECK (length(DateR) <= 10),
    CodeSaheb INTEGER,
    NameSaheb VARCHAR(50) CHECK (length(NameSaheb) <= 50),
    WeighC DOUBLE PRECISION,
    WeighM DOUBLE PRECISION,
    Keraye NUMERIC(19,4),
    AnotherCost NUMERIC(19,4),
    SumForosh NUMERIC(19,4),
    Darsad DOUBLE PRECISION,
    KomisiunCost NUMERIC(19,4),
    SafiCost NUMERIC(19,4),
    Comment VARCHAR(150) CHECK (length(Comment) <= 150),
    TagKeraye INTEGER,
    TagKar INTEGER,
    Takhliye NUMERIC(19,4),
    TypeKAla VARCHAR(50) CHECK (length(TypeKAla) <= 50),
    Fi NUMERIC(19,4),
    IdSpring INTEGER,
    IdBaste INTEGER,
    WZ DOUBLE PRECISION,
    Driver VARCHAR(30) CHECK (length(Driver) <= 30),
    Tedad INTEGER
);

CREATE TABLE Mizan (
    Auto INTEGER PRIMARY KEY AUTOINCREMENT,
    IdKamiun INTEGER,
    NoPage INTEGER,
    DateR VARCHAR(10) CHECK (length(DateR) <= 10),
    NoBazar INTEGER,
    NameKharidar VARCHAR(50) CHECK (length(NameKharidar) <= 50),
    CodeKala INTEGER,
    TypeKala VARCHAR(50) CHECK (length(TypeKala) <= 50),
    Amount DOUBLE PRECISION,
    WeighZ DOUBLE PRECISION,
    WeighK DOUBLE PRECISION,
    TypeForosh VARCHAR(30) CHECK (length(TypeForosh) <= 30),
    Fi NUMERIC(19,4),
    Cost NUMERIC(19,4),
    Takhfif NUMERIC(19,4),
    T2 NUMERIC(19,4),
    NaghdPar NUMERIC(19,4),
    KarGar NUMERIC(19,4),
    Comment VARCHAR(50) CHECK (length(Comment) <= 50),
    TagPar INTEGER,
    NoMachin VARCHAR(10) CHECK (length(NoMachin) <= 10)
);

CREATE TABLE ParDar (
    Auto INTEGER PRIMARY KEY AUTOINCREMENT,
    IdPage INTEGER,
    Datec VARCHAR(10) CHECK (length(Datec) <= 10),
    NoPerson INTEGER,
    NamePerson VARCHAR(50) CHECK (length(NamePerson) <= 50),
    TypePar VARCHAR(25) CHECK (length(TypePar) <= 25),
    Bed NUMERIC(19,4),
    Bes NUMERIC(19,4),
    HesabNo INTEGER,
    CheckNo VARCHAR(20) CHECK (length(CheckNo) <= 20),
    DateCheck VARCHAR(10) CHECK (length(DateCheck) <= 10),
    DateVosol VARCHAR(10) CHECK (length(DateVosol) <= 10),
    -- New cheque rows are written without Pass and ch and rely on these.
    Pass VARCHAR(5) DEFAULT 'نشده' CHECK (length(Pass) <= 5),
    Comment VARCHAR(50) CHECK (length(Comment) <= 50),
    TypeBank VARCHAR(25) CHECK (length(TypeBank) <= 25),
    NameBank VARCHAR(15) CHECK (length(NameBank) <= 15),
    KhCh INTEGER,
    DateT VARCHAR(10) CHECK (length(DateT) <= 10),
    ch INTEGER DEFAULT 1,
    Monde NUMERIC(19,4)
);

CREATE TABLE Bar (
    IdKamiun INTEGER PRIMARY KEY AUTOINCREMENT,
    IdPage INTEGER,
    TypeBar VARCHAR(10) CHECK (length(TypeBar) <= 10),
    NoBarname NUMERIC(18,0),
    NoMachin VARCHAR(15) CHECK (length(NoMachin) <= 15),
    DateR VARCHAR(10) CHECK (length(DateR) <= 10),
    CodeSaheb INTEGER,
    NameSaheb VARCHAR(30) CHECK (length(NameSaheb) <= 30),
    Tedad INTEGER,
    WeighC DOUBLE PRECISION,
    WeighM DOUBLE PRECISION,
    Keraye NUMERIC(19,4),
    AnotherCost NUMERIC(19,4),
    SumForosh NUMERIC(19,4),
    Darsad DOUBLE PRECISION,
    KomisiunCost NUMERIC(19,4),
    SafiCost NUMERIC(19,4),
    Comment VARCHAR(30) CHECK (length(Comment) <= 30),
    TagKeraye INTEGER,
    tagKar INTEGER,
    Takhliye NUMERIC(19,4),
    TypeKAla VARCHAR(10) CHECK (length(TypeKAla) <= 10),
    Fi NUMERIC(19,4)
);

CREATE TABLE Kharid (
    Auto INTEGER PRIMARY KEY AUTOINCREMENT,
    IdKamiun INTEGER,
    NoPage INTEGER,
    DateR VARCHAR(10) CHECK (length(DateR) <= 10),
    NoBazar INTEGER,
    NameKharidar VARCHAR(30) CHECK (length(NameKharidar) <= 30),
    TypeKala VARCHAR(30) CHECK (length(TypeKala) <= 30),
    CodeKala INTEGER,
    Amount INTEGER,
    WeighZ DOUBLE PRECISION,
    WeighK DOUBLE PRECISION,
    Fi NUMERIC(19,4),
    Cost NUMERIC(19,4),
    Takhfif NUMERIC(19,4),
    NaghdPar NUMERIC(19,4),
    TagPar INTEGER,
    TypeForosh VARCHAR(30) CHECK (length(TypeForosh) <= 30),
    KarGar NUMERIC(19,4),
    Comment VARCHAR(50) CHECK (length(Comment) <= 50)
);

CREATE TABLE SpringBar (
    AutoId INTEGER PRIMARY KEY AUTOINCREMENT,
    IdPage INTEGER,
    TypeBar INTEGER,
    NoBarname VARCHAR(10) CHECK (length(NoBarname) <= 10),
    NoMachin VARCHAR(10) CHECK (length(NoMachin) <= 10),
    DateR VARCHAR(10) CHECK (length(DateR) <= 10),
    CodeSaheb INTEGER,
    NameSaheb VARCHAR(30) CHECK (length(NameSaheb) <= 30),
    Tedad INTEGER,
    WeighC DOUBLE PRECISION,
    WeighM DOUBLE PRECISION,
    Keraye NUMERIC(19,4),
    AnotherCost NUMERIC(19,4),
    SumForosh NUMERIC(19,4),
    Darsad DOUBLE PRECISION,
    KomisiunCost NUMERIC(19,4),
    SafiCost NUMERIC(19,4),
    Comment VARCHAR(30) CHECK (length(Comment) <= 30),
    Takhliye NUMERIC(19,4),
    IdKala INTEGER,
    Fi NUMERIC(19,4),
    IdBaste INTEGER,
    IdSpring INTEGER
);

-- The codes of the small code tables are typed by the user, so no AUTOINCREMENT.
CREATE TABLE Spring (
    Code INTEGER PRIMARY KEY,
    Name VARCHAR(50) CHECK (length(Name) <= 50)
);

CREATE TABLE Baste (
    Code INTEGER PRIMARY KEY,
    Name VARCHAR(50) CHECK (length(Name) <= 50)
);

CREATE TABLE Garden (
    Code INTEGER PRIMARY KEY,
    Name VARCHAR(50) CHECK (length(Name) <= 50),
    NoPerson INTEGER,
    CodeSaheb INTEGER
);

-- Password holds "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>", never plain text.
CREATE TABLE Pas (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Name VARCHAR(10) CHECK (length(Name) <= 10),
    Password VARCHAR(200) CHECK (length(Password) <= 200),
    CanEdit INTEGER
);

CREATE TABLE CheckPrint (
    Autoid INTEGER PRIMARY KEY AUTOINCREMENT,
    IdSort INTEGER,
    NameCheck VARCHAR(50) CHECK (length(NameCheck) <= 50),
    LDateNumber INTEGER,
    TDateNumber INTEGER,
    LDateFarsi INTEGER,
    TDateFarsi INTEGER,
    LCostFarsi INTEGER,
    TCostFarsi INTEGER,
    LComment INTEGER,
    TComment INTEGER,
    LCostNumber INTEGER,
    TCostNumber INTEGER,
    LCostPerferaj INTEGER,
    TCostPerferaj INTEGER,
    HPaper INTEGER,
    WPaper INTEGER
);

-- Balances and statements sum ParDar, Mizan, Kharid and the load tables by
-- person, account, load and date.
CREATE INDEX IX_Person_MoFo ON Person (MoFo);
CREATE INDEX IX_Person_TagPar ON Person (TagPar);
CREATE INDEX IX_Hesab_TagPar ON Hesab (TagPar);
CREATE INDEX IX_Barnameh_CodeSaheb ON Barnameh (CodeSaheb);
CREATE INDEX IX_Barnameh_DateR ON Barnameh (DateR);
CREATE INDEX IX_Barnameh_IdPage ON Barnameh (IdPage);
CREATE INDEX IX_Mizan_IdKamiun ON Mizan (IdKamiun);
CREATE INDEX IX_Mizan_NoBazar ON Mizan (NoBazar);
CREATE INDEX IX_Mizan_DateR ON Mizan (DateR);
CREATE INDEX IX_Mizan_NoPage ON Mizan (NoPage);
CREATE INDEX IX_Mizan_TagPar ON Mizan (TagPar);
CREATE INDEX IX_Mizan_CodeKala ON Mizan (CodeKala);
CREATE INDEX IX_ParDar_NoPerson ON ParDar (NoPerson);
CREATE INDEX IX_ParDar_HesabNo ON ParDar (HesabNo);
CREATE INDEX IX_ParDar_Datec ON ParDar (Datec);
CREATE INDEX IX_ParDar_KhCh ON ParDar (KhCh);
CREATE INDEX IX_ParDar_IdPage ON ParDar (IdPage);
CREATE INDEX IX_ParDar_TypePar ON ParDar (TypePar);
CREATE INDEX IX_Bar_CodeSaheb ON Bar (CodeSaheb);
CREATE INDEX IX_Bar_DateR ON Bar (DateR);
CREATE INDEX IX_Kharid_IdKamiun ON Kharid (IdKamiun);
CREATE INDEX IX_Kharid_NoBazar ON Kharid (NoBazar);
CREATE INDEX IX_Kharid_TagPar ON Kharid (TagPar);
CREATE INDEX IX_Kharid_DateR ON Kharid (DateR);
CREATE INDEX IX_SpringBar_DateR ON SpringBar (DateR);
CREATE INDEX IX_SpringBar_CodeSaheb ON SpringBar (CodeSaheb);
