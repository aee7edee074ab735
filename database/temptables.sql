-- Report scratch tables, private to each connection so that two workstations
-- never see each other's report rows. Run on every new connection.

CREATE TEMP TABLE IF NOT EXISTS TempTable (
    Autoid INTEGER PRIMARY KEY AUTOINCREMENT,
    auto INTEGER,
    Number INTEGER,
    d VARCHAR(10) CHECK (length(d) <= 10),
    TypePar VARCHAR(25) CHECK (length(TypePar) <= 25),
    text1 VARCHAR(124) CHECK (length(text1) <= 124),
    bed NUMERIC(19,4),
    Bes NUMERIC(19,4),
    m NUMERIC(19,4),
    Ch INTEGER,
    t INTEGER
);

CREATE TEMP TABLE IF NOT EXISTS TempTableHesab (
    Radif INTEGER PRIMARY KEY,
    Bed NUMERIC(19,4),
    Bes NUMERIC(19,4),
    DateC VARCHAR(10) CHECK (length(DateC) <= 10),
    TypePar VARCHAR(25) CHECK (length(TypePar) <= 25),
    Text1 VARCHAR(100) CHECK (length(Text1) <= 100),
    m NUMERIC(19,4),
    NamePerson VARCHAR(50) CHECK (length(NamePerson) <= 50),
    NoPerson INTEGER,
    Pass VARCHAR(5) CHECK (length(Pass) <= 5),
    Comment VARCHAR(50) CHECK (length(Comment) <= 50),
    Ch INTEGER
);

CREATE TEMP TABLE IF NOT EXISTS TableFactorPrint (
    AutoId INTEGER PRIMARY KEY AUTOINCREMENT,
    t INTEGER,
    auto INTEGER,
    d VARCHAR(10) CHECK (length(d) <= 10),
    text1 VARCHAR(119) CHECK (length(text1) <= 119),
    Typekala VARCHAR(30) CHECK (length(Typekala) <= 30),
    tedad DOUBLE PRECISION,
    wz DOUBLE PRECISION,
    wk DOUBLE PRECISION,
    fi NUMERIC(19,4),
    bed NUMERIC(19,4),
    Bes NUMERIC(19,4),
    Number INTEGER,
    m NUMERIC(19,4)
);
